"""Runs one of the Linux end-to-end modules (tests/e2e/*.py) against the Windows program under
Wine: the same keys, clicks and expected texts.

    python3 run_e2e_module.py keys_test.py
"""

import os
import runpy
import sys

import wine  # noqa: F401  (patches the harness before the module imports it)

module = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", sys.argv[1])
sys.argv = [module, *sys.argv[2:]]
runpy.run_path(module, run_name="__main__")
