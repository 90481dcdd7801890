#!/usr/bin/env bash
# The Debian package as an administrator meets it: built with cpack from a build folder, lintian
# clean, its metadata valid, its binaries hardened, and installed with dpkg into an empty root; and a
# publisher's collections as karvenik-db pack makes them, installed, switched, upgraded to the next
# edition and removed there. The sample is the package's own and no other package takes it over; a
# tree kept by hand in /var/lib/karvenik survives reinstalling, upgrading and removing the program
# and every collection; a collection installed is shown whole, the one before it comes back when it
# is removed, and an upgrade leaves no file of the earlier edition; purge says what it removes.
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

# An empty root with a dpkg database of its own, and the folders update-alternatives writes in.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" \
    "$root/var/lib/dpkg/alternatives" "$root/etc/alternatives" "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_in_root() {
    "${as_root[@]}" dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless \
        --force-not-root --no-triggers "$@" >"$work/dpkg.log" 2>&1 ||
        { cat "$work/dpkg.log" >&2; fail "dpkg $*"; }
    cat "$work/dpkg.log"
}
data="$root/var/lib/karvenik"
sample="$root/usr/share/karvenik/sample"
collections=/usr/share/karvenik/collections
tool="$unpacked/usr/lib/karvenik/program/karvenik-db"
checksum() { md5sum <"$1" | cut -d' ' -f1; }
# A link of the root, followed as the root's own system would follow it (its links are absolute).
resolve() {
    local path="$1" hops=0 target
    while [ -L "$root$path" ] && [ "$hops" -lt 16 ]; do
        target="$(readlink "$root$path")"
        case "$target" in
        /*) path="$target" ;;
        *) path="$(realpath -m -s "$(dirname "$path")/$target")" ;;
        esac
        hops=$((hops + 1))
    done
    echo "$path"
}
# The collection the program would show, by its rule (shell/core/ActiveCollection.h): the collection
# package installed last, else the tree kept by hand in /var/lib/karvenik, else the sample.
shown() {
    local active
    active="$(resolve /usr/lib/karvenik/collection)"
    if [ -d "$root$active/file" ] && [ -f "$root$active/DB/base.db" ]; then
        echo "$active"
    elif [ -d "$data/file" ] && [ -f "$data/DB/base.db" ]; then
        echo /var/lib/karvenik
    else
        echo "$(resolve /usr/lib/karvenik/sample)"
    fi
}
# The titles the shown collection's database finds for a word of its texts.
finds() { "$tool" search --db "$root$(shown)/DB/base.db" --mode text --sections 1,2,3 -- "$1"; }

step "first install: the sample is shown, nothing is copied"
out="$(dpkg_in_root -i "$deb")"
[ "$(shown)" = /usr/share/karvenik/sample ] || fail "a fresh install shows $(shown), not the sample"
[ -z "$(ls -A "$data/file")" ] && [ ! -e "$data/DB/base.db" ] || fail "the install put files in /var/lib/karvenik"
[ -f "$sample/manifest" ] || fail "the sample has no manifest"
"$tool" check --collection "$sample" >/dev/null || fail "the sample is not its manifest's: $("$tool" check --collection "$sample")"
dpkg --root="$root" -S /usr/share/karvenik/sample/file/EM/1.htm >/dev/null || fail "the sample's pages are not the package's files"
[ -f "$root/usr/lib/karvenik/Report/calc1.fr3" ] || fail "the layout's Report folder has no calc1.fr3"
[ -x "$root/usr/lib/karvenik/program/karvenik" ] || fail "no program in /usr/lib/karvenik/program"

step "a package may not take over the sample's files"
intruder="$work/intruder"
mkdir -p "$intruder/DEBIAN" "$intruder/usr/share/karvenik/sample/file/EM"
printf 'Package: intruder\nVersion: 1\nArchitecture: all\nMaintainer: A <a@example.org>\nDescription: takes the sample\n' \
    >"$intruder/DEBIAN/control"
echo '<p>başqasının səhifəsi</p>' >"$intruder/usr/share/karvenik/sample/file/EM/1.htm"
dpkg-deb --root-owner-group -b "$intruder" "$work/intruder.deb" >/dev/null
if "${as_root[@]}" dpkg --root="$root" --log=/dev/null --force-script-chrootless --force-not-root -i \
    "$work/intruder.deb" >"$work/intruder.log" 2>&1; then
    fail "a second package took over the sample's page"
fi
grep -q 'trying to overwrite' "$work/intruder.log" || fail "dpkg refused the intruder for another reason: $(cat "$work/intruder.log")"
dpkg_in_root -P intruder >/dev/null

step "the administrator keeps a tree by hand, as the README says"
cp -R "$sample/file/." "$data/file/"
page="file/EM/1.htm"
cat >"$data/$page" <<'PAGE'
<html><head><meta charset="utf-8"><title>Əmək Məcəlləsi</title></head>
<body><p>İnzibatçının öz mətni: əlləyazılmışsöz.</p></body></html>
PAGE
"$tool" build --quiet --tree "$data/file" --out "$data/DB/base.db" || fail "karvenik-db could not build the tree kept by hand"
[ "$(shown)" = /var/lib/karvenik ] || fail "the tree kept by hand is not shown: $(shown)"
finds əlləyazılmışsöz | grep -q 'EM\\1.htm' || fail "the search does not find the word of the tree kept by hand"
page_sum="$(checksum "$data/$page")"
db_sum="$(checksum "$data/DB/base.db")"
kept() {
    [ "$(checksum "$data/$page")" = "$page_sum" ] || fail "$1 put another page in place of the administrator's"
    [ "$(checksum "$data/DB/base.db")" = "$db_sum" ] || fail "$1 put another database in place of the administrator's"
}

step "reinstall and upgrade of the program"
dpkg_in_root -i "$deb" >/dev/null
kept "reinstalling"
repack="$work/repack"
dpkg-deb -R "$deb" "$repack"
sed -i "s/^Version: .*/Version: ${version}+1/" "$repack/DEBIAN/control"
dpkg-deb -b "$repack" "$work/karvenik_upgrade.deb" >/dev/null
dpkg_in_root -i "$work/karvenik_upgrade.deb" >/dev/null
kept "upgrading"

step "a publisher packs two editions and another collection"
# Edition 2024.05 has a page 57 of its own; 2024.06 drops it, changes a page and lacks DNDS/13.htm.
trees="$work/trees"
for t in acme-1 acme-2 beta; do
    mkdir -p "$trees/$t"
    cp -R "$sample/file/." "$trees/$t/"
done
echo '<html><head><meta charset="utf-8"><title>Köhnə sənəd</title></head><body><p>köhnəlmişsöz</p></body></html>' \
    >"$trees/acme-1/DNDS/57.htm"
echo '<html><head><meta charset="utf-8"><title>Əmək Məcəlləsi</title></head><body><p>birincinəşrsözü</p></body></html>' \
    >"$trees/acme-1/EM/1.htm"
echo '<html><head><meta charset="utf-8"><title>Əmək Məcəlləsi</title></head><body><p>ikincinəşrsözü</p></body></html>' \
    >"$trees/acme-2/EM/1.htm"
rm "$trees/acme-2/DNDS/13.htm"
echo '<html><head><meta charset="utf-8"><title>Əmək Məcəlləsi</title></head><body><p>başqakolleksiyasözü</p></body></html>' \
    >"$trees/beta/EM/1.htm"
debs="$work/debs"
mkdir -p "$debs/again"
export SOURCE_DATE_EPOCH=1714521600 # 2024-05-01
"$tool" pack --quiet --tree "$trees/acme-1" --name acme --edition 2024.05 --out "$debs" || fail "pack of acme 2024.05"
"$tool" pack --quiet --tree "$trees/acme-1" --name acme --edition 2024.05 --out "$debs/again" --threads 2 ||
    fail "pack of acme 2024.05, again"
cmp -s "$debs/karvenik-collection-acme_2024.05_all.deb" "$debs/again/karvenik-collection-acme_2024.05_all.deb" ||
    fail "the same tree packed twice gives two packages"
for d in "$debs" "$debs/again"; do
    dpkg-deb --fsys-tarfile "$d/karvenik-collection-acme_2024.05_all.deb" |
        tar -xO ./usr/share/karvenik/collections/acme/2024.05/DB/base.db >"$d/base.db"
done
cmp -s "$debs/base.db" "$debs/again/base.db" || fail "the same tree packed twice gives two databases"
"$tool" pack --quiet --tree "$trees/beta" --name beta --edition 7 --out "$debs" || fail "pack of beta 7"
export SOURCE_DATE_EPOCH=1717200000 # 2024-06-01
status=0
"$tool" pack --quiet --tree "$trees/acme-2" --name acme --edition 2024.06 --out "$debs" 2>"$work/pack.log" || status=$?
[ "$status" -eq 3 ] || fail "pack of a tree that lacks a page ended with $status, not 3"
grep -q 'DNDS/13.htm' "$work/pack.log" || fail "pack does not name the missing page: $(cat "$work/pack.log")"
status=0
"$tool" pack --quiet --strict --tree "$trees/acme-2" --name acme --edition 2024.06 --out "$debs/again" 2>/dev/null ||
    status=$?
[ "$status" -eq 1 ] && [ ! -e "$debs/again/karvenik-collection-acme_2024.06_all.deb" ] ||
    fail "pack --strict of a tree that lacks a page ended with $status, or wrote a package"
unset SOURCE_DATE_EPOCH
for name in acme_2024.05 beta_7 acme_2024.06; do
    lintian --pedantic "$debs/karvenik-collection-${name}_all.deb" >"$work/lintian.log" 2>&1 || true
    if grep -qE '^[EW]: ' "$work/lintian.log"; then
        cat "$work/lintian.log" >&2
        fail "lintian has errors or warnings on karvenik-collection-${name}_all.deb"
    fi
    [ "$(dpkg-deb -f "$debs/karvenik-collection-${name}_all.deb" Provides)" = karvenik-collection ] ||
        fail "karvenik-collection-$name does not provide karvenik-collection"
done

step "installing a collection makes it the one shown"
dpkg_in_root -i "$debs/karvenik-collection-acme_2024.05_all.deb" >/dev/null
[ "$(shown)" = "$collections/acme/2024.05" ] || fail "after installing acme 2024.05 the program shows $(shown)"
finds birincinəşrsözü | grep -q 'EM\\1.htm' || fail "the edition's own word is not found"
[ -z "$(finds əlləyazılmışsöz)" ] || fail "the tree kept by hand is still searched"
"$tool" check --collection "$root$collections/acme/2024.05" >/dev/null ||
    fail "the installed edition is not its manifest's: $("$tool" check --collection "$root$collections/acme/2024.05")"
# The package's files: written by dpkg and known to it, writable by no one but root.
dpkg --root="$root" -S "$collections/acme/2024.05/DB/base.db" | grep -q '^karvenik-collection-acme:' ||
    fail "the edition's database is not its package's file"
writable="$(find "$root$collections" -perm /022 | head -3)"
[ -z "$writable" ] || fail "files of the collection are writable by others: $writable"
kept "installing a collection"

step "a second collection, then its removal returns to the first"
dpkg_in_root -i "$debs/karvenik-collection-beta_7_all.deb" >/dev/null
[ "$(shown)" = "$collections/beta/7" ] || fail "after installing beta the program shows $(shown)"
finds başqakolleksiyasözü | grep -q 'EM\\1.htm' || fail "beta's own word is not found"
dpkg_in_root -r karvenik-collection-beta >/dev/null
[ "$(shown)" = "$collections/acme/2024.05" ] || fail "removing beta returned to $(shown), not to acme"
[ ! -e "$root$collections/beta" ] || fail "removing beta left its files"

step "the next edition: upgrade from 2024.05 to 2024.06"
dpkg_in_root -i "$debs/karvenik-collection-beta_7_all.deb" >/dev/null # installed after acme 2024.05
out="$(dpkg_in_root -i "$debs/karvenik-collection-acme_2024.06_all.deb")"
[ "$(shown)" = "$collections/acme/2024.06" ] || fail "after the upgrade the program shows $(shown)"
# The link turned while both editions' files were there: during the unpack, before the earlier
# edition's files went and long before the new edition was set up.
switched="$(grep -n "using $collections/acme/2024.06 to provide" <<<"$out" | cut -d: -f1)"
set_up="$(grep -n 'Setting up karvenik-collection-acme (2024.06)' <<<"$out" | cut -d: -f1)"
[ -n "$switched" ] && [ -n "$set_up" ] && [ "$switched" -lt "$set_up" ] ||
    fail "the upgrade did not switch to 2024.06 before setting it up: $out"
grep -q "warning" <<<"$out" && fail "the upgrade warns: $out"
[ ! -e "$root$collections/acme/2024.05" ] || fail "the upgrade left files of the earlier edition"
finds ikincinəşrsözü | grep -q 'EM\\1.htm' || fail "the new edition's word is not found"
[ -z "$(finds birincinəşrsözü)" ] || fail "the earlier edition's word is still found"
[ ! -e "$root$(shown)/file/DNDS/57.htm" ] || fail "the page the new edition dropped is still in the tree"
[ -z "$(finds köhnəlmişsöz)" ] || fail "the page the new edition dropped is still found"
[ ! -e "$root$(shown)/file/DNDS/13.htm" ] || fail "the page the tree lacked is there"
grep -q '^Missing-Pages: DNDS/13.htm$' "$root$(shown)/manifest" || fail "the manifest does not name the missing page"
alternatives="$(update-alternatives --root "$root" --list karvenik-collection | sort | tr '\n' ' ')"
[ "$alternatives" = "$collections/acme/2024.06 $collections/beta/7 " ] ||
    fail "the alternatives are $alternatives, not the two installed editions"

step "a changed page is named by check"
chmod u+w "$root$(shown)/file/EM/3.htm"
echo 'dəyişdirilib' >>"$root$(shown)/file/EM/3.htm"
if "$tool" check --collection "$root$(shown)" >"$work/check.log"; then
    fail "check passed a collection whose page was changed"
fi
grep -q 'file/EM/3.htm: nəşr hazırlanandan sonra dəyişdirilib' "$work/check.log" || fail "check does not name the changed page: $(cat "$work/check.log")"
dpkg_in_root -i "$debs/karvenik-collection-acme_2024.06_all.deb" >/dev/null # reinstalled whole
"$tool" check --collection "$root$(shown)" >/dev/null || fail "reinstalling did not mend the page"

step "removing the program leaves the collections and /var/lib/karvenik"
dpkg_in_root -r karvenik >/dev/null
[ ! -e "$root/usr/lib/karvenik/program/karvenik" ] || fail "removing left the program behind"
kept "removing the program"
[ -L "$data/active" ] || fail "removing the program removed the collections' link"
dpkg --root="$root" -s karvenik-collection-acme >/dev/null 2>&1 || fail "removing the program removed the collection"
dpkg_in_root -i "$deb" >/dev/null
[ "$(shown)" = "$collections/acme/2024.06" ] || fail "after installing the program again it shows $(shown)"

step "removing every collection returns to the tree kept by hand"
dpkg_in_root -r karvenik-collection-acme >/dev/null
[ "$(shown)" = "$collections/beta/7" ] || fail "removing acme returned to $(shown), not to beta"
dpkg_in_root -r karvenik-collection-beta >/dev/null
[ ! -e "$data/active" ] && [ ! -L "$data/active" ] || fail "the collections' link outlived the last collection"
[ "$(shown)" = /var/lib/karvenik ] || fail "without collections the program shows $(shown)"
kept "removing every collection"

step "a missing database is built from the tree kept by hand, not copied from the sample"
rm "$data/DB/base.db"
out="$(dpkg_in_root -i "$deb")"
[ -f "$data/DB/base.db" ] || fail "no database after installing over a tree without one"
grep -q 'is built from /var/lib/karvenik/file' <<<"$out" || fail "the install does not say it built the database"
cmp -s "$data/DB/base.db" "$sample/DB/base.db" && fail "the sample's database was put beside the administrator's tree"
[ "$(checksum "$data/$page")" = "$page_sum" ] || fail "the administrator's page was replaced"

step "purge says what it removes and removes it"
out="$(dpkg_in_root -P karvenik)"
[ ! -e "$data" ] || fail "purge left /var/lib/karvenik: $(ls -A "$data")"
grep -q 'removing /var/lib/karvenik/file (the document tree kept by hand)' <<<"$out" &&
    grep -q 'removing /var/lib/karvenik/DB (the search database)' <<<"$out" || fail "purge does not say what it removes: $out"

step "an earlier version's copy of the sample goes, the sample is shown"
mkdir -p "$data/DB"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" ./usr/share/karvenik/sample
cp -R "$work/usr/share/karvenik/sample/file" "$data/file"
cp "$work/usr/share/karvenik/sample/DB/base.db" "$data/DB/base.db"
out="$(dpkg_in_root -i "$deb")"
grep -q 'removed the copy of the sample' <<<"$out" || fail "the install does not say it removed the sample's copy"
[ "$(shown)" = /usr/share/karvenik/sample ] || fail "after the copy went the program shows $(shown)"

echo "PASS: $(basename "$deb") and the collections $(cd "$debs" && echo karvenik-collection-*.deb)"
