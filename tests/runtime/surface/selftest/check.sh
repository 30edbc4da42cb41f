#!/bin/sh
# The surface check names each wrong line of a list, with its file and line, and fails.
# usage: check.sh MONO CHECKER ASSEMBLY
here=$(dirname "$0")
out=$("$1" "$2" "$3" "$here")
status=$?
echo "$out"
[ $status -eq 1 ] || { echo "the check ended with $status, not 1"; exit 1; }
echo "$out" | diff "$here/expected.out" - || { echo "the check's report differs from the expected one"; exit 1; }
