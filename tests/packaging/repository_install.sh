#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs praxel on a fresh machine of SUITE as a classroom's machines get it: a throwaway copy
# of a minimal root whose apt sources name the Debian archive and the school's signed repository
# (make_repository.sh), with the key in a keyring of its own. apt-get installs praxel from there,
# and both programs answer --version with the package's version and start offscreen; what Qt
# loads at run time and no link shows (the SVG plugins, Qt's Russian strings, the font) is
# installed, and of the font the real one, not a transitional package. Exits 77, which CTest
# reports as skipped, where no root can be had (not root, the archive out of reach).
# Usage: repository_install.sh REPO_DIR SOURCE_DIR SUITE
set -eu
repo_dir=$1 source_dir=$2 suite=$3
skip=77
[ -d "$repo_dir/repository" ] || { echo "skipped: no repository was made" >&2; exit "$skip"; }
here=$(dirname "$0")
. "$here/throwaway_root.sh"
throwaway_root_possible
rc=0
tarball=$(sh "$here/minbase_root.sh" "$source_dir" "$suite") || rc=$?
[ "$rc" = 0 ] || exit "$rc"

root=$repo_dir/root-$suite
trap 'rm -rf --one-file-system "$root"' EXIT
throwaway_root_unpack "$tarball" "$root"
cp -r "$repo_dir/repository" "$root/srv/praxel"
cp "$repo_dir/praxel-archive-keyring.gpg" "$root/usr/share/keyrings/"
echo "deb [signed-by=/usr/share/keyrings/praxel-archive-keyring.gpg] file:///srv/praxel bookworm main" \
    >"$root/etc/apt/sources.list.d/praxel.list"

log=$repo_dir/install-$suite.log
rc=0
# Without the recommended packages: the package's Depends alone must bring what it needs, as on
# the machines set to install no recommendations (Debian 13's libqt6gui6 recommends the SVG
# plugins, which would hide their absence from Depends).
throwaway_root_run "$root" sh -euc '
    apt-get update -q
    apt-get install -y -q --no-install-recommends praxel
' >"$log" 2>&1 || rc=$?
if [ "$rc" != 0 ] || grep -q '^W: ' "$log"; then
    tail -n 30 "$log" >&2
    echo "apt-get install praxel from the repository failed on $suite (exit $rc); the log is $log" >&2
    exit 1
fi

rc=0
said=$(throwaway_root_run "$root" sh -eu -c '
    version=$(dpkg-query -W -f="\${Version}" praxel)
    for program in praxel praxel_plain; do
        answer=$(QT_QPA_PLATFORM=offscreen timeout 10 "$program" --version 2>&1) ||
            { echo "$program --version failed: $answer"; exit 1; }
        case $answer in *"$version"*) ;; *) echo "$program --version says \"$answer\", the package is $version"; exit 1 ;; esac
        # A program that starts keeps running until it is closed: still alive after 3 s is a start.
        status=0
        QT_QPA_PLATFORM=offscreen timeout 3 "$program" >/tmp/$program.log 2>&1 || status=$?
        [ "$status" = 124 ] || { echo "$program did not keep running (exit $status): $(cat /tmp/$program.log)"; exit 1; }
    done
    # What the program finds at run time by name, wherever each release packages it.
    for file in qt6/plugins/iconengines/libqsvgicon.so qt6/plugins/imageformats/libqsvg.so \
        /usr/share/qt6/translations/qtbase_ru.qm LiberationSans-Regular.ttf; do
        dpkg -S "$file" >/dev/null 2>&1 || { echo "nothing installed holds $file"; exit 1; }
    done
    for font in $(dpkg-query -W -f="\${db:Status-Abbrev} \${Package}\n" "fonts-liberation*" | awk "/^ii/ { print \$2 }"); do
        dpkg -L "$font" | grep -q "\.ttf$" || { echo "$font, installed, holds no font"; exit 1; }
    done
    qt=$(dpkg -S libQt6Core.so.6 | head -n 1 | cut -d: -f1)
    echo "praxel $version with $qt $(dpkg-query -W -f="\${Version}" "$qt")"
' 2>&1) || rc=$?
if [ "$rc" != 0 ]; then
    echo "on $suite: $said" >&2
    exit 1
fi
echo "from the repository on $suite: $said; both programs start"
