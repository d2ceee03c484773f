# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the CI scripts that build from a clean copy of the checkout.
#
#   source_copy DIR [COMMIT]   the committed state of COMMIT (default HEAD)
#                              in DIR, debian/ included
#
# A tarball made from a tag leaves debian/ out (.gitattributes): the copy
# takes it from its own tree.  Outside a git checkout (a copy that
# .ci/trixie made already) it is everything but the build folders and the
# browser tests' npm packages, which .ci/trixie installs into that copy.
source_copy() {
  local dir=$1 commit=${2:-HEAD}
  mkdir -p "$dir"
  if git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    git archive --format=tar "$commit" | tar -x -C "$dir"
    mkdir -p "$dir/debian"
    git archive --format=tar "$commit:debian" | tar -x -C "$dir/debian"
  else
    tar -c --exclude='./build' --exclude='./build-*' --exclude='./obj-*' \
      --exclude='./web/tests/node_modules' . | tar -x -C "$dir"
  fi
}
