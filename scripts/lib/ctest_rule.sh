# shellcheck shell=bash
# The every-listed-test-ran rule, shared by the scripts that run a tree's tests (scripts/test,
# scripts/web, scripts/arm64, scripts/windows). Sourced, not run.

# A command that ctest runs under, such as xvfb-run and its options (scripts/windows); the
# listing runs without it.
ctest_wrapper=()
# How many tests run at once: two per CPU. Most end-to-end tests spend their time waiting on an
# X server, a compositor or a browser of their own (on two CPUs the desktop tree's tests keep
# half a CPU busy), so running them side by side keeps their waits from adding up. A test that
# keeps a CPU busy for a fixed time takes two places (PROCESSORS 2, the fuzz runs); tests that
# must not overlap say so themselves (RUN_SERIAL, RESOURCE_LOCK), and a caller may set this
# lower (scripts/windows) or pass -j.
ctest_jobs=$((2 * $(nproc 2>/dev/null || echo 1)))

# run_ctest <build dir> [ctest arguments...]: runs one tree's tests and fails unless every test
# that `ctest -N` lists for the same arguments ran to a verdict. An empty selection, a disabled
# test or a skipped one (a tool was missing) fails the run: a green result always means tested.
run_ctest() {
  local dir=$1
  shift
  local listed junit status=0
  listed=$(listed_tests "$dir" "$@")
  junit="$(cd "$dir" && pwd)/Testing/ctest-results.xml"
  rm -f "$junit"
  "${ctest_wrapper[@]}" ctest --test-dir "$dir" --no-tests=error --output-on-failure \
    --parallel "$ctest_jobs" --output-junit "$junit" "$@" || status=$?
  [ -f "$junit" ] || { echo "$dir: ctest wrote no results" >&2; return 1; }
  local tests skipped disabled ran
  tests=$(junit_count tests "$junit")
  skipped=$(junit_count skipped "$junit")
  disabled=$(junit_count disabled "$junit")
  ran=$((tests - skipped - disabled))
  echo "$dir: $ran of $listed listed tests ran"
  if [ "$listed" -eq 0 ] || [ "$ran" -ne "$listed" ]; then
    echo "$dir: not every listed test ran (listed $listed, ran $ran, skipped $skipped," \
         "disabled $disabled)" >&2
    [ "$status" -ne 0 ] || status=1
  fi
  return "$status"
}

# listed_tests <build dir> [ctest arguments...]: how many tests ctest selects with these arguments.
listed_tests() {
  local dir=$1
  shift
  local n
  n=$(ctest --test-dir "$dir" -N "$@" | sed -n 's/^Total Tests: *\([0-9]*\)$/\1/p')
  echo "${n:-0}"
}

# junit_count <attribute> <file>: a count from the <testsuite> element of ctest's JUnit file.
junit_count() {
  sed -n "s/^[[:space:]]*$1=\"\([0-9]*\)\"$/\1/p" "$2" | head -n 1
}
