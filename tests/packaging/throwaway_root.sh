# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that work in throwaway minimal roots (tools/debian-root.sh): the one
# prelude they share. Needs: skip (the exit status for "skipped"), source_dir (the source tree).
root_tool=$source_dir/tools/debian-root.sh

# throwaway_root SUITE DIR: a fresh root of SUITE in DIR, removed when the test ends, with what
# was left running inside ended first; exits with $skip where no root can be had here.
throwaway_root() {
    throwaway_roots="${throwaway_roots:-} $2"
    trap 'for _dir in $throwaway_roots; do sh "$root_tool" stop "$_dir"; rm -rf --one-file-system "$_dir"; done' EXIT
    _rc=0
    sh "$root_tool" new "$1" "$2" || _rc=$?
    [ "$_rc" = 0 ] && return 0
    [ "$_rc" = 77 ] && exit "$skip"
    exit "$_rc"
}

# throwaway_root_run DIR [VAR=VALUE...] COMMAND...: runs COMMAND in the root DIR as root, with
# only PATH, HOME, DEBIAN_FRONTEND and the variables given.
throwaway_root_run() {
    sh "$root_tool" run "$@"
}
