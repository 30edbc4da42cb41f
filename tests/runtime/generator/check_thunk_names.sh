#!/bin/sh
# Each thunk is named after its class and member, so that a backtrace through a binding says what it called; overloads,
# accessors, operators, leading underscores, nested classes and generic classes keep the names apart.
# usage: check_thunk_names.sh PYTHON GENERATOR SOURCES OUT
"$1" -B "$2" --root "$(dirname "$0")" --out "$4" --include "$3" named || exit 1
cpp="$4/named/named_thunks.cpp"
cs="$4/named/named_thunks.cs"
status=0
fail() {
    echo "$1"
    status=1
}

# The script's name of each internal call, and the native thunk that it reaches.
for expected in \
    'Named::_new Named_new' \
    'Named::_new_2 Named_new_2' \
    'Named::_Add Named_Add' \
    'Named::_Add_2 Named_Add_2' \
    'Named::_Twice Named_Twice' \
    'Named::_op_Addition Named_op_Addition' \
    'Named::_get_Size Named_get_Size' \
    'Named::_set_Size Named_set_Size' \
    'Named::_get_Item Named_get_Item' \
    'Named::_set_Item Named_set_Item' \
    'Named::_get_count Named_get_count' \
    'Named::_set_count Named_set_count' \
    'Named::_add_onChanged Named_add_onChanged' \
    'Named::_remove_onChanged Named_remove_onChanged' \
    'Named::_get_total_ Named_get_total_' \
    'Named::_get_total Named_get_total' \
    'Named/Part::_Add Named_Part_Add' \
    'Box`1::_Get Box_1_Get' \
    'Box`1::_Put_2 Box_1_Put_2'; do
    call=${expected% *}
    symbol=${expected#* }
    grep -qF "{\"$call\", reinterpret_cast<const void*>(&$symbol)}," "$cpp" || fail "no thunk $symbol for $call"
    grep -qE "^[A-Za-z:*0-9_ ]+ $symbol\(" "$cpp" || fail "no definition of $symbol"
    grep -qE "static extern [^(]* ${call#*::}\(" "$cs" || fail "no extern ${call#*::}"
done
# The generic class's own functions, which its table points at, are named after its members too.
grep -qF "&Generic_Box<int>::Put_2)" "$cpp" || fail "no function Generic_Box<int>::Put_2"

# Every call and every thunk is named once, with a valid identifier.
calls=$(sed -n 's/^    {"\([^"]*\)", reinterpret_cast<const void\*>(&\([^)]*\))},$/\1 \2/p' "$cpp")
[ -n "$calls" ] || fail "no internal calls in $cpp"
repeated=$(echo "$calls" | cut -d' ' -f1 | sort | uniq -d)
[ -z "$repeated" ] || fail "calls named twice: $repeated"
repeated=$(echo "$calls" | cut -d' ' -f2 | sort | uniq -d)
[ -z "$repeated" ] || fail "thunks named twice: $repeated"
invalid=$(echo "$calls" | cut -d' ' -f2 | grep -vE '^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)*_?$')
[ -z "$invalid" ] || fail "invalid thunk names: $invalid"
exit $status
