#!/usr/bin/env bash
# A publisher's whole release on a fresh minimal Debian 12, with apt, as root: the program's package
# installed from the build folder (its dependencies from Debian's mirror), then the collection
# packages karvenik-db pack makes, installed, switched, searched, removed, upgraded to the next
# edition, and the program purged. Each step is timed. Not part of the test command: it needs root,
# debootstrap and Debian's mirror.
#   fresh_debian.sh <build folder> [minbase root to copy]
# The root to copy defaults to /tmp/fresh-machine/base when it is there (a cached minbase, copied and
# never changed); else debootstrap makes one from the mirror of this machine's apt sources.
set -euo pipefail

build="$(cd "${1:?usage: fresh_debian.sh <build folder> [minbase root]}" && pwd)"
base="${2:-/tmp/fresh-machine/base}"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: a fresh root needs root (chroot, apt)"; exit 77; }
work="$(mktemp -d /tmp/karvenik-fresh.XXXXXX)"
root="$work/root"
mounted=()
cleanup() {
    for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Runs a step and prints how long it took, on the script's own output whatever the step's is.
exec 3>&1
timed() {
    local what="$1" start end
    shift
    start="$(date +%s.%N)"
    "$@"
    end="$(date +%s.%N)"
    printf -- '-- %-62s %7.2f s\n' "$what" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" >&3
}
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

if [ -d "$base" ]; then
    timed "copying the minimal Debian 12 root $base" cp -a "$base" "$root"
else
    command -v debootstrap >/dev/null || { echo "SKIP: no debootstrap and no minbase at $base"; exit 77; }
    mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
    mirror="${mirror:-$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)}"
    timed "debootstrap --variant=minbase bookworm" debootstrap --variant=minbase bookworm "$root" "$mirror" \
        >"$work/debootstrap.log"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
for fs in proc sys dev; do
    mount --bind "/$fs" "$root/$fs"
    mounted=("$root/$fs" "${mounted[@]}")
done

tool="$build/Karvenik/program/karvenik-db"
debs="$root/debs"
mkdir -p "$debs"
timed "cpack: the program's package" cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >/dev/null 2>&1
cp "$work"/cpack/karvenik_*.deb "$debs/"

# The publisher's trees: the sample with a page of its own in each edition.
trees="$work/trees"
for t in acme-1 acme-2 beta; do
    mkdir -p "$trees/$t"
    cp -R "$build/Karvenik/program/file/." "$trees/$t/"
done
page() { printf '<html><head><meta charset="utf-8"><title>%s</title></head><body><p>%s</p></body></html>\n' "$2" "$3" >"$1"; }
page "$trees/acme-1/EM/1.htm" "Əmək Məcəlləsi" "birincinəşrsözü"
page "$trees/acme-1/DNDS/57.htm" "Köhnə sənəd" "köhnəlmişsöz"
page "$trees/acme-2/EM/1.htm" "Əmək Məcəlləsi" "ikincinəşrsözü"
rm "$trees/acme-2/DNDS/13.htm"
page "$trees/beta/EM/1.htm" "Əmək Məcəlləsi" "başqakolleksiyasözü"

pack() {
    local status=0
    SOURCE_DATE_EPOCH="$1" "$tool" pack --quiet --tree "$2" --name "$3" --edition "$4" --out "$debs" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "pack $3 $4 ended with $status"
}
timed "karvenik-db pack acme 2024.05" pack 1714521600 "$trees/acme-1" acme 2024.05
timed "karvenik-db pack beta 7" pack 1714521600 "$trees/beta" beta 7
timed "karvenik-db pack acme 2024.06 (DNDS/13.htm missing: exit 3)" pack 1717200000 "$trees/acme-2" acme 2024.06
timed "lintian on the three collection packages" lintian --fail-on warning "$debs"/karvenik-collection-*.deb 2>/dev/null

apt_install() { in_root apt-get install -y --no-install-recommends "$@" >"$work/apt.log" 2>&1 || { tail -30 "$work/apt.log" >&2; fail "apt-get install $*"; }; }
apt_remove() { in_root apt-get "$@" -y >"$work/apt.log" 2>&1 || { tail -30 "$work/apt.log" >&2; fail "apt-get $*"; }; }
version() { in_root karvenik --version | sed -n 2p; }
finds() { in_root karvenik-db search --db /usr/lib/karvenik/collection/DB/base.db --mode text --sections 1,2,3 -- "$1" 2>/dev/null || true; }
finds_local() { in_root karvenik-db search --db "$(in_root readlink -f /usr/lib/karvenik/DB)/base.db" --mode text --sections 1,2,3 -- "$1"; }
expect_version() { [ "$(version)" = "$1" ] || fail "karvenik --version says \"$(version)\", not \"$1\""; }

timed "apt-get update" in_root apt-get update -qq
timed "apt install ./karvenik_*.deb (with its Qt dependencies)" apt_install /debs/"$(basename "$work"/cpack/karvenik_*.deb)"
expect_version "Kolleksiya: sample, nəşr $(dpkg-deb -f "$debs"/karvenik_*.deb Version), $(date -u -d "@$(dpkg-parsechangelog -l "$build/../packaging/debian/changelog" -STimestamp 2>/dev/null || echo 0)" +%F)"
echo "   $(version)"

timed "apt install ./karvenik-collection-acme_2024.05_all.deb" apt_install /debs/karvenik-collection-acme_2024.05_all.deb
expect_version "Kolleksiya: acme, nəşr 2024.05, 2024-05-01"
finds birincinəşrsözü | grep -q 'EM\\1.htm' || fail "acme 2024.05's word is not found"
timed "karvenik-db check --collection /var/lib/karvenik/active" in_root karvenik-db check --collection /var/lib/karvenik/active >/dev/null

timed "apt install ./karvenik-collection-beta_7_all.deb (switch)" apt_install /debs/karvenik-collection-beta_7_all.deb
expect_version "Kolleksiya: beta, nəşr 7, 2024-05-01"
finds başqakolleksiyasözü | grep -q 'EM\\1.htm' || fail "beta's word is not found"
timed "apt remove karvenik-collection-beta (falls back)" apt_remove remove karvenik-collection-beta
expect_version "Kolleksiya: acme, nəşr 2024.05, 2024-05-01"

timed "apt install ./karvenik-collection-acme_2024.06_all.deb (upgrade)" apt_install /debs/karvenik-collection-acme_2024.06_all.deb
expect_version "Kolleksiya: acme, nəşr 2024.06, 2024-06-01"
finds ikincinəşrsözü | grep -q 'EM\\1.htm' || fail "acme 2024.06's word is not found"
[ -z "$(finds birincinəşrsözü)" ] || fail "acme 2024.05's word is still found"
[ -z "$(finds köhnəlmişsöz)" ] || fail "the page 2024.06 dropped is still found"
[ ! -e "$root/usr/share/karvenik/collections/acme/2024.05" ] || fail "files of acme 2024.05 are left"
[ ! -e "$root/usr/share/karvenik/collections/acme/2024.06/file/DNDS/57.htm" ] || fail "the dropped page is in the tree"
# The program itself starts on the collection, with no display but Qt's offscreen one.
runs() {
    local status=0
    in_root timeout 10 env QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 karvenik >/dev/null 2>&1 || status=$?
    [ "$status" -eq 124 ] || fail "the program ended with $status instead of running"
}
timed "the program runs on acme 2024.06 (offscreen, stopped after 10 s)" runs

timed "apt remove karvenik (the collection stays)" apt_remove remove karvenik
in_root dpkg -s karvenik-collection-acme >/dev/null 2>&1 || fail "removing the program removed the collection"
[ -d "$root/var/lib/karvenik" ] || fail "removing the program removed /var/lib/karvenik"
timed "apt install ./karvenik_*.deb again" apt_install /debs/"$(basename "$work"/cpack/karvenik_*.deb)"
expect_version "Kolleksiya: acme, nəşr 2024.06, 2024-06-01"

timed "apt remove karvenik-collection-acme (falls back to the sample)" apt_remove remove karvenik-collection-acme
expect_version "Kolleksiya: sample, nəşr $(dpkg-deb -f "$debs"/karvenik_*.deb Version), $(version | sed 's/.*, //')"
[ -z "$(finds ikincinəşrsözü)" ] || fail "acme 2024.06's word is still found after its removal"
[ ! -e "$root/usr/share/karvenik/collections/acme" ] || fail "files of acme are left after its removal"

timed "apt purge karvenik" apt_remove purge karvenik
grep -q 'removing /var/lib/karvenik' "$work/apt.log" || [ ! -e "$root/var/lib/karvenik/file" ] || fail "purge left the tree kept by hand"
[ ! -e "$root/var/lib/karvenik" ] || fail "purge left /var/lib/karvenik: $(ls -A "$root/var/lib/karvenik")"
echo "PASS: a fresh Debian 12 root, with apt"
