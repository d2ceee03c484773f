# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by .ci/trixie, .ci/buildd and .ci/package-check: a clean minimal
# Debian root made with debootstrap from the archive this machine's apt is
# set up with.
#
#   debian_root_create RELEASE DIR LOG [VARIANT]
#                                        debootstrap --variant=VARIANT
#                                        (minbase unless told; buildd adds
#                                        build-essential), the root's apt
#                                        sources, no services
#   debian_root_mount DIR                /proc, /dev, /dev/pts and /sys
#   debian_root_bind SOURCE DIR/TARGET   one more bind mount
#   debian_root_remove DIR               unmount everything, then remove DIR
#
# The archive's address is never fixed here: it is the one this machine's
# own sources name (/etc/apt/sources.list.d/*.sources, /etc/apt/sources.list)
# for its own release, and its security archive likewise.  sid has neither
# updates nor security archive; where the archive's sid Release file is past
# its Valid-Until date (an archive frozen at a date), apt in that root alone
# is told to take it all the same.

debian_root_mounts=()

# Prints "URI SUITE" for every enabled "deb" entry of this machine's sources.
debian_apt_entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; uris = ""; suites = ""; enabled = "yes"; key = ""
        for (i = 1; i <= NF; i++) {
          line = $i
          if (line ~ /^#/) continue
          if (line ~ /^[ \t]/) { value[key] = value[key] " " line; continue }
          split(line, kv, ":"); key = tolower(kv[1])
          sub(/^[^:]*:[ \t]*/, "", line); value[key] = line
        }
        types = value["types"]; uris = value["uris"]; suites = value["suites"]
        if ("enabled" in value) enabled = tolower(value["enabled"])
        delete value
        if (enabled == "no" || (" " types " ") !~ /[ \t]deb[ \t]/) next
        nu = split(uris, u, /[ \t]+/); ns = split(suites, s, /[ \t]+/)
        for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++)
          if (u[a] != "" && s[b] != "") print u[a], s[b]
      }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[ \t]*deb[ \t]\+\(\[[^]]*\][ \t]\+\)\?\([^ \t]\+\)[ \t]\+\([^ \t]\+\).*/\2 \3/p' "$f"
  done
}

# Sets debian_mirror and debian_security_mirror (empty if there is none)
# from the entries for this machine's release.
debian_apt_mirrors() {
  local codename entries
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { echo "debian-root: /etc/os-release names no release" >&2; return 1; }
  entries=$(debian_apt_entries)
  debian_mirror=$(awk -v s="$codename" '$2 == s { print $1; exit }' <<<"$entries")
  debian_security_mirror=$(awk -v s="$codename-security" '$2 == s { print $1; exit }' <<<"$entries")
  debian_security_mirror=${debian_security_mirror%/}
  [ -n "$debian_mirror" ] ||
    { echo "debian-root: this machine's apt sources name no archive for $codename" >&2; return 1; }
}

debian_root_create() {
  local release=$1 root=$2 log=$3 variant=${4:-minbase} suites
  debian_apt_mirrors
  debootstrap --variant="$variant" --arch="$(dpkg --print-architecture)" --components=main \
    "$release" "$root" "$debian_mirror" >"$log" 2>&1 || { tail -n 30 "$log" >&2; return 1; }
  rm -f "$root/etc/apt/sources.list"
  suites="$release $release-updates"
  [ "$release" != sid ] && [ "$release" != unstable ] || suites=$release
  {
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\n' "$debian_mirror" "$suites"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    if [ -n "$debian_security_mirror" ] && [ "$suites" != "$release" ]; then
      printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' \
        "$debian_security_mirror" "$release"
      printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    fi
  } >"$root/etc/apt/sources.list.d/debian.sources"
  if [ "$suites" = "$release" ]; then
    # apt names an expired Release file and leaves the root without lists.
    local update
    update=$(chroot "$root" apt-get -q update 2>&1 || true)
    echo "$update" >>"$log"
    if grep -q 'is expired' <<<"$update"; then
      echo "debian-root: the archive's $release Release file is past its Valid-Until date; taken all the same in this root"
      printf 'Acquire::Check-Valid-Until "false";\n' >"$root/etc/apt/apt.conf.d/80valid-until"
    fi
  fi
  # Packages installed inside start no services.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
}

debian_root_bind() {
  mkdir -p "$2"
  mount --bind "$1" "$2"
  debian_root_mounts+=("$2")
}

debian_root_mount() {
  local fs
  for fs in proc dev dev/pts sys; do
    debian_root_bind "/$fs" "$1/$fs"
  done
}

# Only once nothing of the machine is mounted inside is the root removed.
debian_root_remove() {
  local root=$1 i
  for ((i = ${#debian_root_mounts[@]} - 1; i >= 0; i--)); do
    umount "${debian_root_mounts[i]}" || umount --lazy "${debian_root_mounts[i]}" || true
  done
  debian_root_mounts=()
  [ -d "$root" ] || return 0
  if grep -q " $root/" /proc/mounts; then
    echo "debian-root: $root still has file systems mounted; left in place" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}
