#!/usr/bin/env bash
# The floors checker itself, over small trees of its own: each include of the
# table put into a file of the folder named must pass or fail as it says.
#   check_include_floors_test.sh CHECKER
set -u
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
#      folder    what it includes   result
while read -r folder header expected; do
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree"/{platform,runtime,combat,stages,bosses,finalbosses,frontend}
  printf '#include <cstdint>\n#include %s\n' "$header" >"$tree/$folder/file.cpp"
  if bash "$checker" "$tree" >/dev/null; then got=pass; else got=fail; fi
  if [ "$got" != "$expected" ]; then
    echo "$folder/ including $header: $got, expected $expected"; status=1
  fi
done <<'CASES'
frontend    <unistd.h>            fail
frontend    <fcntl.h>             fail
frontend    <sys/stat.h>          fail
runtime     <dirent.h>            fail
combat      <signal.h>            fail
stages      <csignal>             fail
bosses      <filesystem>          fail
finalbosses <pthread.h>           fail
frontend    <SDL2/SDL.h>          fail
runtime     "frontend/menu.h"     fail
frontend    <cstdio>              pass
frontend    <charconv>            pass
frontend    "platform/platform.h" pass
platform    <unistd.h>            pass
platform    <SDL2/SDL.h>          pass
CASES
exit $status
