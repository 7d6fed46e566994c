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
    echo "Missing Debian packages. Install them with:" >&2
    echo "sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
