#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A classroom's machine of SUITE gets praxel as the README tells the administrator, unattended:
# a server (a throwaway Debian 12 root) makes the signed repository and serves it with nginx
# (make_repository.sh); a fresh client of SUITE fetches the key over http, checks its fingerprint,
# adds the sources line and installs praxel without the recommended packages. Both programs must
# show the package's version and start offscreen, and what Qt loads at run time and no link shows
# (the SVG plugins, Qt's Russian strings, the real font) must be installed. Then the new version
# (NEW_DEB_DIR, a build with a new debian/changelog entry) goes into the repository, and after
# apt-get upgrade the client must show it everywhere. Exits 77, which CTest reports as skipped,
# where no root can be had (not root, the archive out of reach).
# Usage: repository_install.sh OUT_DIR DEB_DIR NEW_DEB_DIR SOURCE_DIR SUITE
set -eu
out=$1 deb_dir=$2 new_dir=$3 source_dir=$4 suite=$5
skip=77
for dir in "$deb_dir" "$new_dir"; do
    [ -f "$dir/deb-path" ] || { echo "skipped: the package build it takes was skipped" >&2; exit "$skip"; }
done
deb=$(cat "$deb_dir/deb-path") new_deb=$(cat "$new_dir/deb-path")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/throwaway_root.sh"
mkdir -p "$out"
server=$out/server client=$out/client
log=$out/school.log
: >"$log"
step() {
    echo "== $1" >>"$log"
    shift
    rc=0
    "$@" >>"$log" 2>&1 || rc=$?
    if [ "$rc" != 0 ]; then
        tail -n 30 "$log" >&2
        echo "on $suite, the step failed (exit $rc); the log is $log" >&2
        exit 1
    fi
}

throwaway_root bookworm "$server"
throwaway_root "$suite" "$client"
# No service starts by itself in a root: nginx is started on the port the test chose.
printf '#!/bin/sh\nexit 101\n' >"$server/usr/sbin/policy-rc.d"
chmod +x "$server/usr/sbin/policy-rc.d"
cp "$here/make_repository.sh" "$deb" "$new_deb" "$server/root/"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
step "the server" throwaway_root_run "$server" sh -eu /root/make_repository.sh new "/root/$(basename "$deb")" "$port"
fingerprint=$(sed -n 's/^ *\([0-9A-F]\{4\}\( \{1,2\}[0-9A-F]\{4\}\)\{9\}\) *$/\1/p' "$log" | head -n 1 | tr -d ' ')
[ -n "$fingerprint" ] || { echo "gpg --fingerprint printed no fingerprint: $log" >&2; exit 1; }

# The client's commands as the README gives them, with the server's address and the fingerprint
# the administrator wrote down.
step "the client" throwaway_root_run "$client" SERVER="127.0.0.1:$port" FINGERPRINT="$fingerprint" sh -euc '
    apt-get update -q
    apt-get install -y -q --no-install-recommends curl gpg
    curl -fsS -o /usr/share/keyrings/praxel-archive-keyring.gpg http://$SERVER/praxel-archive-keyring.gpg
    [ "$(gpg --show-keys --with-colons /usr/share/keyrings/praxel-archive-keyring.gpg | awk -F: '"'"'$1 == "fpr" { print $10; exit }'"'"')" = "$FINGERPRINT" ] ||
        { echo "the key is not the one whose fingerprint was written down"; rm /usr/share/keyrings/praxel-archive-keyring.gpg; exit 1; }
    echo "deb [signed-by=/usr/share/keyrings/praxel-archive-keyring.gpg] http://$SERVER/ bookworm main" \
        >/etc/apt/sources.list.d/praxel.list
    apt-get update -q
    apt-get install -y -q --no-install-recommends praxel
'
grep -q '^W: ' "$log" && { grep '^W: ' "$log" >&2; echo "apt warned on $suite: $log" >&2; exit 1; }
size=$(sed -n '/^== the client/,/^== praxel/s/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' "$log" | tail -n 1)

# Only what apt reads is served: the repository's database and configuration are not.
for private in conf/distributions db/packages.db; do
    ! python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=20)' \
        "http://127.0.0.1:$port/$private" 2>/dev/null || { echo "the web server serves $private" >&2; exit 1; }
done
# The debug symbols stay with the build: the classroom's repository holds the program alone.
! grep -q '^bookworm|.*praxel-dbgsym' "$log" || { echo "the repository holds praxel-dbgsym: $log" >&2; exit 1; }

cp "$here/check_version.sh" "$client/root/"
installed() {
    throwaway_root_run "$client" EXPECT="$1" sh -eu -c '
        version=$(dpkg-query -W -f="\${Version}" praxel)
        [ "$version" = "$EXPECT" ] || { echo "praxel $version is installed, not $EXPECT"; exit 1; }
        sh /root/check_version.sh / "$version"
        for program in praxel praxel_plain; do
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
    '
}
old_version=$(dpkg-deb --field "$deb" Version) new_version=$(dpkg-deb --field "$new_deb" Version)
dpkg --compare-versions "$new_version" gt "$old_version" ||
    { echo "the new build's version $new_version is not above $old_version: no machine would upgrade" >&2; exit 1; }
step "praxel $old_version installed" installed "$old_version"
first=$(tail -n 1 "$log")

# A new version, as the README says: into the repository, then apt-get upgrade on the machine.
step "the new version into the repository" throwaway_root_run "$server" sh -eu /root/make_repository.sh add "/root/$(basename "$new_deb")"
step "apt-get upgrade" throwaway_root_run "$client" sh -euc 'apt-get update -q && apt-get upgrade -y -q'
step "praxel $new_version installed" installed "$new_version"
echo "on $suite: $first, $size without the recommended packages; then $new_version after apt-get upgrade"
