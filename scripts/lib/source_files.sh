# shellcheck shell=bash
# The sources the checks look at: the files of the checkout (git's list where it is a git
# checkout, else every file outside the build trees). Sourced, not run.

# source_files <root>: every file of the project under <root>, one path a line, relative to it.
source_files() {
  local root=$1
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files --cached --others --exclude-standard
  else
    (cd "$root" && find . \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune \
       -o -type f -print | sed 's|^\./||')
  fi | LC_ALL=C sort
}
