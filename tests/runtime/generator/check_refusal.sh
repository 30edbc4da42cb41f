#!/bin/sh
# The generator fails on a member that cannot be bound, and names its file and line.
# usage: check_refusal.sh PYTHON GENERATOR SOURCES OUT
out=$("$1" -B "$2" --root "$(dirname "$0")" --out "$4" --include "$3" unbindable 2>&1)
status=$?
echo "$out"
[ $status -ne 0 ] || { echo "the generator accepted a raw pointer"; exit 1; }
echo "$out" | grep -q "unbindable/raw_pointer.h:11: error: int \* is a raw pointer" || exit 1
