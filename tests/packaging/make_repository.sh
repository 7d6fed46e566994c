#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a school's apt repository as the README tells an administrator to: reprepro, signed with
# a key of its own, holding the package of one build, added with "reprepro include" of its
# .changes. The key is made for this run in a GnuPG home of its own, which is deleted after the
# signing; only its public half is kept, as OUT_DIR/praxel-archive-keyring.gpg beside
# OUT_DIR/repository.
# Usage: make_repository.sh DEB_DIR OUT_DIR
set -eu
[ -f "$1/deb-path" ] || { echo "skipped: the package build it takes was skipped" >&2; exit 77; }
deb=$(cat "$1/deb-path")
out=$2
changes=${deb%.deb}.changes
repo=$out/repository
keyring=$out/praxel-archive-keyring.gpg

rm -rf "$repo" "$keyring"
mkdir -p "$repo/conf"
GNUPGHOME=$(mktemp -d)
export GNUPGHOME
trap 'gpgconf --kill all 2>/dev/null || true; rm -rf "$GNUPGHOME"' EXIT
gpg --batch --quiet --passphrase '' --quick-generate-key "praxel test repository" ed25519 sign 1d \
    2>"$out/gpg.log" || { cat "$out/gpg.log" >&2; exit 1; }
fingerprint=$(gpg --batch --with-colons --list-keys 2>>"$out/gpg.log" | awk -F: '$1 == "fpr" { print $10; exit }')
gpg --batch --export "$fingerprint" >"$keyring" 2>>"$out/gpg.log"

# The release the package is built on names the distribution, as in the README.
cat >"$repo/conf/distributions" <<EOT
Origin: praxel
Label: praxel
Codename: bookworm
Architectures: $(dpkg --print-architecture) source
Components: main
Description: praxel for a classroom
SignWith: $fingerprint
EOT
if ! reprepro --silent -b "$repo" include bookworm "$changes" >"$out/reprepro.log" 2>&1; then
    cat "$out/reprepro.log" >&2
    echo "reprepro include bookworm $(basename "$changes") refused it" >&2
    exit 1
fi
held=$(reprepro -b "$repo" list bookworm)
printf '%s\n' "$held" | grep -q "^bookworm|main|.*: praxel $(dpkg-deb --field "$deb" Version)$" ||
    { echo "the repository holds no praxel: $held" >&2; exit 1; }
gpgv --keyring "$keyring" "$repo/dists/bookworm/InRelease" 2>/dev/null ||
    { echo "the repository's InRelease is not signed with its key" >&2; exit 1; }
echo "repository $repo: $(printf '%s\n' "$held" | paste -sd ';' -)"
