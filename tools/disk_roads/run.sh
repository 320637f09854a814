#!/usr/bin/env bash
# The owner's road on real disks (not run by CI; needs root for loop
# mounts): a test's re-save cut off at every step on a disk image, the
# disk then mounted again through another loop device at another place (so
# that the system numbers the device anew, and a FAT disk every file too),
# and the program folder started there; and the same with only SAVEDDTA/D
# on the disk, kept through a link the user turns to its new place. Each
# cut-off change must be put right: the test whole, as one save or the
# other, with nothing of the program's left beside it.
#
#   tools/disk_roads/run.sh [ext4|vfat ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
kinds=("$@"); [ ${#kinds[@]} -eq 0 ] && kinds=(ext4 vfat)
cmake --build "$root/build" --target program_copy velmora_core -j 2 >/dev/null
work="$(mktemp -d)"
loops=()
cleanup() {
  for m in "$work"/m*; do mountpoint -q "$m" 2>/dev/null && umount "$m"; done
  for l in "${loops[@]}"; do losetup -d "$l" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
g++ -std=c++20 -O1 -I"$root/core" "$root/tools/last_release/record_maker.cpp" \
  -L"$root/build/core" -lvelmora_core -Wl,-rpath,"$root/build/core" -o "$work/maker"

whole() {
  local d="$1" dat spc plt
  dat="$(cat "$d/T1.DAT")"; spc="$(cat "$d/T1.SPC")"; plt="$(cat "$d/T1.PLT")"
  [ "${dat% *}" = "${spc% *}" ] && [ "${dat% *}" = "${plt% *}" ] &&
    ! ls -A "$d" | grep -q ',velmora-'
}
attach() { local l; l="$(losetup -f --show "$1")"; loops+=("$l"); echo "$l"; }

for kind in "${kinds[@]}"; do
  for road in folder link; do
    cases=0 putright=0 moved=0
    for steps in $(seq 0 12); do
      img="$work/$kind-$road-$steps.img"
      truncate -s 32M "$img"
      if [ "$kind" = vfat ]; then mkfs.vfat -F 32 "$img" >/dev/null; else mkfs.ext4 -q "$img"; fi
      m1="$work/m1-$kind-$road-$steps" m2="$work/m2-$kind-$road-$steps"
      mkdir -p "$m1" "$m2"
      first="$(attach "$img")"
      mount "$first" "$m1"
      if [ "$road" = folder ]; then
        home="$m1/A"
      else
        home="$work/home-$kind-$steps"
        mkdir -p "$home/SAVEDDTA" "$m1/D"
        ln -s "$m1/D" "$home/SAVEDDTA/D"
      fi
      if ! "$work/maker" "$home" "$steps"; then umount "$m1"; break; fi
      cases=$((cases + 1))
      before="$(stat -c '%d:%i' "$m1")"
      umount "$m1"
      # Mounted again through another loop device, the first still held.
      second="$(attach "$img")"
      mount "$second" "$m2"
      [ "$(stat -c '%d:%i' "$m2")" != "$before" ] && moved=$((moved + 1))
      if [ "$road" = folder ]; then
        home="$m2/A"; d="$m2/A/SAVEDDTA/D"
      else
        ln -sfn "$m2/D" "$home/SAVEDDTA/D"; d="$m2/D"
      fi
      "$root/build/tests/program_copy" "$home" start 0 yes </dev/null >/dev/null || true
      if whole "$d"; then putright=$((putright + 1)); else
        echo "$kind, $road, step $steps: not put right"; ls -A "$d"
      fi
      umount "$m2"
    done
    echo "$kind, SAVEDDTA/D $( [ "$road" = folder ] && echo "in the folder on the disk" || echo "on the disk through a link"):" \
      "$putright of $cases cut-off re-saves put right ($moved mounted again under other numbers)"
  done
done
