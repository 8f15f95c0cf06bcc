// Writes a C++ source that carries files inside the binary: content, artwork and fonts.
//   embed incbin|literals OUT.cpp NAME=PATH...
// incbin:   the assembler reads each file itself (.incbin), so the bytes cost no compile time.
// literals: each file as one string literal, for toolchains whose assembler has no .incbin;
//           still far quicker to compile than a list of numbers.
// A file named twice is carried once.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  std::size_t file;  // index into the distinct files
};

struct File {
  std::string path;
  std::uintmax_t size = 0;
};

bool readAll(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Text safe inside a C++ string literal: printable ASCII as it is, the rest as three-digit
// octal escapes (never more than three digits, so a following digit cannot join one).
void appendLiteral(std::ostream& out, const std::string& bytes) {
  std::size_t column = 0;
  out << '"';
  for (unsigned char c : bytes) {
    if (column > 100) {
      out << "\"\n\"";
      column = 0;
    }
    if (c == '"' || c == '\\') {
      out << '\\' << c;
      column += 2;
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out << c;
      ++column;
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", c);
      out << esc;
      column += 4;
    }
  }
  out << '"';
}

// A path inside the assembler's string, itself inside a C++ string literal.
std::string asmQuoted(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '"' || c == '\\') out += "\\\\\\";
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::string(argv[1]) != "incbin" && std::string(argv[1]) != "literals")) {
    std::cerr << "usage: embed incbin|literals OUT.cpp NAME=PATH...\n";
    return 2;
  }
  const bool incbin = std::string(argv[1]) == "incbin";
  std::vector<Entry> entries;
  std::vector<File> files;
  std::map<std::string, std::size_t> byPath;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (eq == std::string::npos) {
      std::cerr << "embed: argument " << i << " is not NAME=PATH: " << arg << "\n";
      return 2;
    }
    const std::string name = arg.substr(0, eq), path = arg.substr(eq + 1);
    auto [it, added] = byPath.emplace(path, files.size());
    if (added) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(path, ec);
      if (ec) {
        std::cerr << "embed: cannot read " << path << "\n";
        return 1;
      }
      files.push_back({path, size});
    }
    entries.push_back({name, it->second});
  }

  std::ostringstream out;
  out << "// Written by tools/embed.cpp; do not edit.\n";
  out << "#include <cstddef>\n#include <string_view>\n#include \"content/resources.h\"\n";
  out << "namespace md::embedded_data {\n";
  // Namespace-scope const objects are internal unless declared extern first.
  out << "extern const Resource table[];\nextern const std::size_t count;\n";
  for (std::size_t k = 0; k < files.size(); ++k) {
    if (incbin) {
      // Each file ends in a zero byte, as the literals do.
      out << "extern \"C\" const char md_embedded_" << k << "[];\n";
      out << "__asm__(\".section .rodata\\n.balign 16\\nmd_embedded_" << k << ":\\n.incbin \\\""
          << asmQuoted(files[k].path) << "\\\"\\n.byte 0\\n.previous\\n\");\n";
    } else {
      std::string bytes;
      if (!readAll(files[k].path, bytes) || bytes.size() != files[k].size) {
        std::cerr << "embed: cannot read " << files[k].path << "\n";
        return 1;
      }
      out << "static const char md_embedded_" << k << "[] =\n";
      appendLiteral(out, bytes);
      out << ";\n";
    }
  }
  out << "const Resource table[] = {\n";
  for (const Entry& e : entries)
    out << "  {\"" << e.name << "\", std::string_view(md_embedded_" << e.file << ", " << files[e.file].size
        << ")},\n";
  out << "  {{}, {}}};\n";
  out << "const std::size_t count = " << entries.size() << ";\n}  // namespace md::embedded_data\n";

  const std::string text = out.str();
  // Rewrite only when changed, so an unchanged tree does not rebuild.
  std::string before;
  if (readAll(argv[2], before) && before == text) return 0;
  std::ofstream(argv[2], std::ios::binary) << text;
  return 0;
}
