#!/usr/bin/env bash
# Installs the Debian packages a task needs that are missing: the build dependencies debian/control
# lists, which apt reads from it, and the tools of tools/packages.txt, which it cannot know of.
# Usage: tools/deps.sh build|package|test
#   build    the programs, to run them from the build tree (the build dependencies and the "run"
#            packages)
#   package  tools/package.sh: the build dependencies, the test-only ones unless
#            DEB_BUILD_OPTIONS or DEB_BUILD_PROFILES holds nocheck
#   test     everything: all build dependencies, the "run" and the "test" packages
set -euo pipefail
want=${1:?usage: deps.sh build|package|test}
root=$(cd "$(dirname "$0")/.." && pwd)

# The nocheck build profile leaves out the build dependencies marked <!nocheck>.
profiles=()
case $want in
build | test) ;;
package)
    for word in ${DEB_BUILD_OPTIONS:-} ${DEB_BUILD_PROFILES:-}; do
        if [[ $word == nocheck ]]; then profiles=(nocheck); fi
    done
    ;;
*) echo "usage: deps.sh build|package|test" >&2; exit 2 ;;
esac
profile_options=()
((${#profiles[@]} == 0)) || profile_options=(-P "${profiles[*]}")

# dpkg-checkbuilddeps, part of dpkg-dev, which the build needs anyway, tells whether any build
# dependency (build-essential included) is unmet; where it is missing, so are they.
build_deps_met=0
if command -v dpkg-checkbuilddeps >/dev/null &&
    dpkg-checkbuilddeps "${profile_options[@]}" "$root/debian/control" 2>/dev/null; then
    build_deps_met=1
fi

missing=()
while read -r pkg role _; do
    case "$pkg" in '' | '#'*) continue ;; esac
    case $want/$role in build/run | test/run | test/test) ;; *) continue ;; esac
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$pkg")
done <"$root/tools/packages.txt"

((build_deps_met == 1 && ${#missing[@]} == 0)) && exit 0

apt_profile=""
((${#profiles[@]} == 0)) || apt_profile=" -P ${profiles[*]}"
commands=()
((build_deps_met == 1)) || commands+=("apt-get build-dep -y$apt_profile '$root'")
((${#missing[@]} == 0)) || commands+=("apt-get install -y ${missing[*]}")

if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    ((build_deps_met == 1)) || apt-get build-dep -y -q "${profile_options[@]}" "$root"
    ((${#missing[@]} == 0)) || apt-get install -y -q "${missing[@]}"
else
    install="apt-get update"
    for command in "${commands[@]}"; do install+=" && $command"; done
    cat >&2 <<EOT
Missing Debian packages for the $want task.
Install them as root, then run this command again:
    $install
From this account, with sudo:
    sudo sh -c "$install"
Where sudo is missing, su asks for root's password:
    su -c "$install"
EOT
    exit 1
fi
