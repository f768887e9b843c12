#!/usr/bin/env bash
# Every text the window marks for translation has its English: lupdate reads the window's
# sources into a copy of translations/linearium_en.ts, and the copy must hold no entry left
# unfinished (a new text) or vanished (a text no code says), and no Cyrillic in a translation.
set -u
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/translations/linearium_en.ts" "$work/en.ts"
"$lupdate" -silent -no-obsolete -locations none "$root"/src/ui/*.cpp "$root"/src/ui/*.h \
  -ts "$work/en.ts" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
fail=0
# The file in the repository is lupdate's own, current with the sources: nothing added, nothing
# left behind by a text no code says any more.
if ! diff -u "$root/translations/linearium_en.ts" "$work/en.ts"; then
  echo "FAIL: translations/linearium_en.ts is not current (cmake --build build --target update_translations)"
  fail=1
fi
if grep -B2 -E 'type="(unfinished|vanished|obsolete)"' "$work/en.ts"; then
  echo "FAIL: texts above have no English in translations/linearium_en.ts"
  echo "      (cmake --build build --target update_translations, then translate them)"
  fail=1
fi
if grep -nP '<translation>[^<]*[\x{0400}-\x{04FF}]' "$work/en.ts"; then
  echo "FAIL: a translation above is not English"
  fail=1
fi
count=$(grep -c '<translation>' "$work/en.ts")
echo "$count texts translated"
[ "$count" -gt 100 ] || { echo "FAIL: too few texts found"; fail=1; }
exit $fail
