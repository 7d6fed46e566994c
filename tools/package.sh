#!/usr/bin/env bash
# Builds the Debian package praxel from debian/ with dpkg-buildpackage and debhelper, and prints
# the path of the .deb as its last line. The debug symbols go into praxel-dbgsym beside it.
# Usage: tools/package.sh [OUT_DIR]   (default build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m -- "${1:-$root/build/package}")
cd "$root"

tools/deps.sh package

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
# dpkg-buildpackage writes the packages into the parent of the tree it builds. Building a copy
# inside OUT_DIR keeps them there, and leaves the checkout and the folder around it untouched.
src=$out/praxel-$version
rm -rf -- "$src" "$out"/praxel_"$version"_* "$out"/praxel-dbgsym_"$version"_*
mkdir -p "$src"
tar -c --exclude=./build --exclude="./${out#"$root"/}" --exclude-vcs . | tar -x -C "$src"

echo "building praxel $version in $out (log: $out/build.log)" >&2
if ! (cd "$src" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    echo "package build failed; the whole log is $out/build.log" >&2
    exit 1
fi
rm -rf -- "$src"
echo "$out/praxel_${version}_$arch.deb"
