#!/usr/bin/env bash
# The Debian package as an administrator meets it: built with cpack from a build folder, lintian
# clean, its metadata valid, its binaries hardened, and installed with dpkg into an empty root where
# a publisher replaces the sample page and database. Reinstalling, upgrading, removing and installing
# again keep the publisher's tree and database; a missing database is built from the publisher's
# tree; purge says what it removes and removes it; a fresh install brings the sample back.
#   package_test.sh <build folder>
# The maintainer scripts run without a chroot (dpkg's --force-script-chrootless, with DPKG_ROOT set),
# so no Debian system has to be set up inside the root.
set -euo pipefail

build="$(cd "${1:?usage: package_test.sh <build folder>}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

# A package is made from an optimised build, the one that carries the hardening flags.
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
case "$build_type" in
Release | RelWithDebInfo | MinSizeRel) ;;
*)
    echo "SKIP: a package is made from an optimised build, this one is '$build_type'"
    exit 77
    ;;
esac

# dpkg writes files owned by root; without root, fakeroot stands in.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v fakeroot >/dev/null || {
        echo "SKIP: installing the package needs root or fakeroot"
        exit 77
    }
    as_root=(fakeroot)
fi

step "building the package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
deb="$(ls "$work"/cpack/karvenik_*.deb)"
version="$(dpkg-deb -f "$deb" Version)"

step "lintian"
# Default level: no error, no warning; what it says below that level is shown.
lintian --info --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 || true
grep -E '^[EWIPX]: ' "$work/lintian.log" || true
if grep -qE '^[EW]: ' "$work/lintian.log"; then
    fail "lintian has errors or warnings on $(basename "$deb")"
fi

step "unpacking"
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml ||
    fail "the AppStream entry does not validate"
desktop-file-validate "$unpacked/usr/share/applications/karvenik.desktop" ||
    fail "the desktop entry does not validate"
for size in 16 22 24 32 48 64 128 256; do
    [ -s "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/karvenik.png" ] || fail "no ${size}x${size} icon"
done
[ -s "$unpacked/usr/share/icons/hicolor/scalable/apps/karvenik.svg" ] || fail "no scalable icon"
# Each manual page, the Azerbaijani one (man1) and the English one (en/man1), is in its language, and its
# synopsis and options name exactly the long options its program's --help names.
for tool in karvenik karvenik-db; do
    help_options="$("$unpacked/usr/lib/karvenik/program/$tool" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)"
    [ -n "$help_options" ] || fail "$tool --help names no option"
    for page in "man1 İSTİFADƏ SEÇİMLƏR" "en/man1 SYNOPSIS OPTIONS"; do
        read -r dir synopsis options <<<"$page"
        file="$unpacked/usr/share/man/$dir/$tool.1.gz"
        [ -s "$file" ] || fail "no manual page $dir/$tool.1"
        zcat "$file" | grep -qx ".SH $synopsis" || fail "$dir/$tool.1 has no section $synopsis"
        page_options="$(zcat "$file" |
            awk -v s="$synopsis" -v o="$options" '/^\.SH/ { named = ($2 == s || $2 == o); next } named' |
            sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | sort -u)"
        [ "$help_options" = "$page_options" ] ||
            fail "the manual page $dir/$tool.1 names $(echo $page_options), its --help $(echo $help_options)"
        # It reads without a warning of the formatter.
        warnings="$(zcat "$file" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null || true)"
        [ -z "$warnings" ] || fail "$dir/$tool.1: $warnings"
    done
done

step "hardening of the shipped programs"
# Every object was compiled with the hardening flags. (Lintian cannot tell fortification from a program
# that only calls what cannot be fortified, such as memcpy of a size known at run time.)
commands="$(grep '"command"' "$build/compile_commands.json")"
unhardened="$(grep -v -e '-D_FORTIFY_SOURCE=2' <<<"$commands" || true)$(grep -v -e '-fstack-protector-strong' <<<"$commands" || true)"
[ -z "$unhardened" ] || fail "compiled without the hardening flags: $(head -c 300 <<<"$unhardened")"
for program in "$unpacked"/usr/lib/karvenik/program/karvenik "$unpacked"/usr/lib/karvenik/program/karvenik-db; do
    name="$(basename "$program")"
    # Read once each: grep -q would stop reading early and fail the pipe.
    header="$(readelf -h "$program")"
    segments="$(readelf -lW "$program")"
    dynamic="$(readelf -dW "$program")"
    symbols="$(readelf --dyn-syms -W "$program")"
    grep -q 'Type: *DYN' <<<"$header" || fail "$name is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$name has no RELRO"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$name is not bound at start (bind now)"
    grep -q __stack_chk_fail <<<"$symbols" || fail "$name has no stack protector"
done

# An empty root with a dpkg database of its own.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_in_root() {
    "${as_root[@]}" dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless \
        --force-not-root --no-triggers "$@" >"$work/dpkg.log" 2>&1 ||
        { cat "$work/dpkg.log" >&2; fail "dpkg $*"; }
    cat "$work/dpkg.log"
}
data="$root/var/lib/karvenik"
sample="$root/usr/share/karvenik/sample"
page="file/EM/1.htm"
checksum() { md5sum <"$1" | cut -d' ' -f1; }

step "first install: the sample is put in place"
out="$(dpkg_in_root -i "$deb")"
[ -f "$data/$page" ] && [ -f "$data/DB/base.db" ] || fail "the sample tree or database is not in /var/lib/karvenik"
cmp -s "$data/$page" "$sample/$page" || fail "the installed page is not the sample's"
cmp -s "$data/DB/base.db" "$sample/DB/base.db" || fail "the installed database is not the sample's"
grep -q '/var/lib/karvenik/file' <<<"$out" || fail "the install does not say where the sample tree went"
# The program's layout reaches the tree, the database and the templates through its links.
for link in usr/lib/karvenik/program/file usr/lib/karvenik/DB; do
    target="$(readlink "$root/$link")"
    [ -d "$root$target" ] || fail "$link leads to $target, which is not there"
done
[ -f "$root/usr/lib/karvenik/Report/calc1.fr3" ] || fail "the layout's Report folder has no calc1.fr3"
[ -x "$root/usr/lib/karvenik/program/karvenik" ] || fail "no program in /usr/lib/karvenik/program"

step "the publisher replaces a page and rebuilds the database, as the README says"
cat >"$data/$page" <<'PAGE'
<html><head><meta charset="utf-8"><title>Əmək Məcəlləsi</title></head>
<body><p>Naşirin öz mətni: zərgərlikqanunu.</p></body></html>
PAGE
"$root/usr/lib/karvenik/program/karvenik-db" build --tree "$data/file" --out "$data/DB/base.db" >/dev/null ||
    fail "karvenik-db could not rebuild the database from the publisher's tree"
page_sum="$(checksum "$data/$page")"
db_sum="$(checksum "$data/DB/base.db")"
[ "$db_sum" != "$(checksum "$sample/DB/base.db")" ] || fail "the rebuilt database is the sample's"
kept() {
    [ "$(checksum "$data/$page")" = "$page_sum" ] || fail "$1 put another page in place of the publisher's"
    [ "$(checksum "$data/DB/base.db")" = "$db_sum" ] || fail "$1 put another database in place of the publisher's"
}

step "reinstall"
dpkg_in_root -i "$deb" >/dev/null
kept "reinstalling"

step "upgrade"
repack="$work/repack"
dpkg-deb -R "$deb" "$repack"
sed -i "s/^Version: .*/Version: ${version}+1/" "$repack/DEBIAN/control"
dpkg-deb -b "$repack" "$work/karvenik_upgrade.deb" >/dev/null
dpkg_in_root -i "$work/karvenik_upgrade.deb" >/dev/null
kept "upgrading"

step "remove, then install again"
dpkg_in_root -r karvenik >/dev/null
[ ! -e "$root/usr/lib/karvenik/program/karvenik" ] || fail "removing left the program behind"
kept "removing"
dpkg_in_root -i "$deb" >/dev/null
kept "installing after a removal"

step "a missing database is built from the publisher's tree, not copied from the sample"
rm "$data/DB/base.db"
out="$(dpkg_in_root -i "$deb")"
[ -f "$data/DB/base.db" ] || fail "no database after installing over a tree without one"
grep -q 'is built from /var/lib/karvenik/file' <<<"$out" || fail "the install does not say it built the database"
cmp -s "$data/DB/base.db" "$sample/DB/base.db" && fail "the sample's database was put beside the publisher's tree"
[ "$(checksum "$data/$page")" = "$page_sum" ] || fail "the publisher's page was replaced"

step "purge"
out="$(dpkg_in_root -P karvenik)"
[ ! -e "$data" ] || fail "purge left /var/lib/karvenik"
grep -q 'removing /var/lib/karvenik' <<<"$out" || fail "purge does not say what it removes"

step "a fresh install brings the sample back"
dpkg_in_root -i "$deb" >/dev/null
cmp -s "$data/$page" "$sample/$page" || fail "the fresh install has no sample page"
cmp -s "$data/DB/base.db" "$sample/DB/base.db" || fail "the fresh install has no sample database"

echo "PASS: $(basename "$deb")"
