// Writes a C++ source that holds files as byte arrays, so the app carries its content,
// artwork and fonts inside the binary. Usage: embed OUT.cpp NAME=PATH...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: embed OUT.cpp NAME=PATH...\n";
    return 2;
  }
  std::ostringstream out;
  out << "#include <cstddef>\n#include <string_view>\n#include \"content/resources.h\"\n";
  out << "namespace md::embedded_data {\n";
  // Namespace-scope const objects are internal unless declared extern first.
  out << "extern const Resource table[];\nextern const std::size_t count;\n";
  std::vector<std::pair<std::string, std::size_t>> entries;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    auto eq = arg.find('=');
    if (eq == std::string::npos) {
      std::cerr << "embed: argument " << i << " is not NAME=PATH: " << arg << "\n";
      return 2;
    }
    std::string name = arg.substr(0, eq), path = arg.substr(eq + 1);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "embed: cannot read " << path << "\n";
      return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out << "static const unsigned char d" << entries.size() << "[] = {";
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      if (k % 32 == 0) out << "\n";
      out << static_cast<unsigned>(static_cast<unsigned char>(bytes[k])) << ",";
    }
    out << "0};\n";
    entries.emplace_back(name, bytes.size());
  }
  out << "const Resource table[] = {\n";
  for (std::size_t k = 0; k < entries.size(); ++k)
    out << "  {\"" << entries[k].first << "\", std::string_view(reinterpret_cast<const char*>(d" << k
        << "), " << entries[k].second << ")},\n";
  out << "  {{}, {}}};\n";
  out << "const std::size_t count = " << entries.size() << ";\n}\n";
  std::string text = out.str();
  // Rewrite only when changed, so an unchanged tree does not rebuild.
  std::ifstream old(argv[1], std::ios::binary);
  std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (before == text) return 0;
  std::ofstream(argv[1], std::ios::binary) << text;
  return 0;
}
