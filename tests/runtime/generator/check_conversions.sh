#!/bin/sh
# A conversion that C++ makes unasked is an implicit operator of the C# class; one that must be asked for is not bound,
# and one to an object or to a value of any type is left out: C# takes no conversion between classes where one derives
# from the other.
# usage: check_conversions.sh PYTHON GENERATOR SOURCES OUT
"$1" -B "$2" --root "$(dirname "$0")" --out "$4" --include "$3" conversions || exit 1
cs="$4/conversions/conversions.cs"
pending="$4/conversions/pending.txt"
status=0
fail() {
    echo "$1"
    status=1
}

grep -qF 'public static implicit operator int(Gauge self)' "$cs" || fail "no implicit conversion to int"
! grep -q 'operator bool' "$cs" || fail "the explicit conversion to bool is bound"
! grep -q 'operator Converted' "$cs" || fail "the conversion to an object is bound"
! grep -q 'operator object' "$cs" || fail "the conversion to a value of any type is bound"
for line in 18 19; do
    grep -q "conversions.h:$line: Gauge\..*: a conversion to an object or a record\$" "$pending" ||
        fail "the conversion of line $line is not listed as left out"
done
[ $status -eq 0 ] || { cat "$cs" "$pending"; }
exit $status
