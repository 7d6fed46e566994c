#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The school's server as the README sets it up, its commands as written there, run unattended in
# a throwaway root by repository_install.sh: reprepro with a signing key made without a terminal
# (--batch, an empty passphrase), the repository's dists/ and pool/ written to the web server's
# folder and nothing else of it there, nginx serving that folder. Then, with add, a new version
# goes in as the README's "A new version" says. The one change from the README: nginx listens on
# PORT of the loopback, not on port 80, and is started rather than reloaded (no systemd here).
# Usage: make_repository.sh new DEB PORT | add DEB
set -eu
what=$1 deb=$2

if [ "$what" = new ]; then
    port=$3
    apt-get update -q
    apt-get install -y -q --no-install-recommends reprepro gnupg nginx

    gpg --batch --passphrase '' --quick-generate-key "School praxel repository" ed25519 sign never
    key=$(gpg --with-colons --list-keys "School praxel repository" | awk -F: '$1 == "fpr" { print $10; exit }')
    mkdir -p /srv/praxel/conf /var/www/praxel
    cat >/srv/praxel/conf/distributions <<EOT
Origin: praxel
Label: praxel
Codename: bookworm
Architectures: amd64
Components: main
Description: praxel for a classroom
SignWith: $key
EOT
    echo "outdir /var/www/praxel" >/srv/praxel/conf/options
    gpg --export "$key" >/var/www/praxel/praxel-archive-keyring.gpg
    gpg --fingerprint "$key"

    cat >/etc/nginx/sites-available/praxel <<'EOT'
server {
    listen 80;
    root /var/www/praxel;
}
EOT
    rm -f /etc/nginx/sites-enabled/default
    ln -s ../sites-available/praxel /etc/nginx/sites-enabled/praxel
    sed -i "s/listen 80;/listen 127.0.0.1:$port;/" /etc/nginx/sites-available/praxel
    nginx
fi

reprepro -b /srv/praxel includedeb bookworm "$deb"
reprepro -b /srv/praxel list bookworm
