#!/usr/bin/env bash
# Checks that a Windows program was built hardened (cmake/windows-hardening.cmake):
# its header asks for address space layout randomisation with high
# entropy and for non-executable data, and it carries the stack
# protector's check, which only a program that is not yet stripped names.
#   tools/windows-hardening-check.sh PROGRAM.exe
set -euo pipefail

program=$1
header=$(x86_64-w64-mingw32-objdump -p "$program")
missing=()
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  grep -qw "$flag" <<<"$header" || missing+=("$flag")
done
# Read whole before it is searched: grep -q would stop reading early and
# the pipe's failure would count as a missing check.
symbols=$(x86_64-w64-mingw32-nm "$program")
grep -qw __stack_chk_fail <<<"$symbols" || missing+=("the stack protector")
if [ "${#missing[@]}" -gt 0 ]; then
  echo "windows-hardening-check: $(basename "$program") lacks ${missing[*]}" >&2
  exit 1
fi
echo "windows-hardening-check: $(basename "$program") has ASLR (high entropy), DEP and the stack protector"
