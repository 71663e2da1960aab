#!/usr/bin/env bash
# The floors of the code: each folder may include only itself and the floors
# below it, and only platform/ includes SDL, a decoder or a header of the
# operating system: above it, only the C++ standard library's own headers,
# and none of those that reach the system past platform/ (files, threads,
# signals). Prints every include that breaks a floor and fails when there is one.
#   check_include_floors.sh SOURCE_DIR
set -u
cd "${1:-.}" || exit 2
declare -A allowed=(
  [platform]="platform"
  [runtime]="platform runtime"
  [combat]="platform runtime combat"
  [stages]="platform runtime combat stages"
  [bosses]="platform runtime combat bosses"
  [finalbosses]="platform runtime combat finalbosses"
  [frontend]="platform runtime combat frontend"
)
status=0
for floor in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    case " ${allowed[$floor]} " in
      *" $target "*) ;;
      *) echo "$file includes $target/, above its floor ($floor)"; status=1 ;;
    esac
  done < <(grep -rnE '^#include "[a-z]+/' "$floor" --include=*.cpp --include=*.h)
  if [ "$floor" != platform ]; then
    if grep -rnE '^#include <(SDL|png|jpeglib|vorbis|fluidsynth)' "$floor" --include=*.cpp --include=*.h; then
      echo "only platform/ includes SDL or a decoder"; status=1
    fi
    # unistd.h, fcntl.h, sys/stat.h, dirent.h, signal.h and the like: any
    # header with a dot or a folder in its name is no C++ standard header.
    if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*[./][^>]*|csignal|filesystem|fstream|thread)>' \
        "$floor" --include=*.cpp --include=*.h; then
      echo "only platform/ includes a header of the operating system"; status=1
    fi
  fi
done
exit $status
