#!/usr/bin/env bash
# Builds the Debian package praxel from debian/ with dpkg-buildpackage and debhelper, source and
# binary, and prints the path of the .deb as its last line; the .changes, the source package and
# the debug symbols (praxel-dbgsym) are beside it. The build dependencies are installed from
# debian/control first (tools/deps.sh package). The build runs the model and window tests unless
# DEB_BUILD_OPTIONS holds nocheck, and then needs none of the test-only build dependencies.
# Usage: tools/package.sh [OUT_DIR]   (default build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m -- "${1:-$root/build/package}")
cd "$root"

tools/deps.sh package

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
# debhelper reads nocheck from DEB_BUILD_OPTIONS; the build profile of the same name is what
# drops the test-only build dependencies, so the one asks for the other.
profiles=()
for word in ${DEB_BUILD_OPTIONS:-}; do
    if [[ $word == nocheck ]]; then profiles=(-Pnocheck); fi
done
# dpkg-buildpackage writes the packages into the parent of the tree it builds. Building a copy
# inside OUT_DIR keeps them there, and leaves the checkout and the folder around it untouched;
# Python's caches of the test scripts stay out of the source package.
src=$out/praxel-$version
rm -rf -- "$src" "$out"/praxel_"$version"[._]* "$out"/praxel-dbgsym_"$version"_*
mkdir -p "$src"
tar -c --exclude=./build --exclude="./${out#"$root"/}" --exclude-vcs --exclude=__pycache__ . | tar -x -C "$src"

echo "building praxel $version in $out (log: $out/build.log)" >&2
# As many jobs as the cores this build may use: left to itself the build counts every core of the
# machine, also those that taskset or a container keep it off.
if ! (cd "$src" && dpkg-buildpackage -us -uc -J"$(nproc)" "${profiles[@]}") >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    echo "package build failed; the whole log is $out/build.log" >&2
    exit 1
fi
rm -rf -- "$src"
echo "$out/praxel_${version}_$arch.deb"
