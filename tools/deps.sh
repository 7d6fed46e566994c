#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing.
# Usage: tools/deps.sh build|package|test   (each takes the build packages too; "test" takes all)
set -euo pipefail
want=${1:?usage: deps.sh build|package|test}
here=$(cd "$(dirname "$0")" && pwd)

missing=()
while read -r pkg role _; do
    case "$pkg" in '' | '#'*) continue ;; esac
    [[ $want == test || $role == build || $role == "$want" ]] || continue
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$pkg")
done <"$here/packages.txt"

((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
else
    install="apt-get update && apt-get install -y ${missing[*]}"
    cat >&2 <<EOF
Missing Debian packages: ${missing[*]}
Install them as root, then run this command again:
    $install
From this account, with sudo:
    sudo sh -c '$install'
Where sudo is missing, su asks for root's password:
    su -c '$install'
EOF
    exit 1
fi
