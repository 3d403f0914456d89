#!/usr/bin/env bash
# Every C++ source and header is formatted with the repository's .clang-format; prints the files
# that are not and fails. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
