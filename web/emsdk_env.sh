# Sourced by the browser build's scripts. Debian's emscripten finds its node modules (acorn)
# only through NODE_PATH.
acorn_dir="$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn$' || true)"
[ -n "$acorn_dir" ] && export NODE_PATH="$(dirname "$acorn_dir")${NODE_PATH:+:$NODE_PATH}"
unset acorn_dir
