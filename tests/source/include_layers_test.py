"""Every include in src/ points down the layers: app -> ui -> services -> calculator ->
conversion, and neither window's files include the other's. The command line (cli/) is a face
of its own beside the windows: it includes only the calculator and the engine, and nothing
includes it.

    include_layers_test.py <src dir>

A project include names its layer by its first folder: "app/", "ui/", "services/",
"calculator/" (the behaviour every face shares), or "dralvo/" (the engine's public headers). A
bare name is a header beside the including file.
"""

import pathlib
import re
import sys

LAYERS = {"conversion": 0, "calculator": 1, "services": 2, "ui": 3, "app": 4}
PREFIXES = {
    "dralvo": "conversion",
    "calculator": "calculator",
    "services": "services",
    "ui": "ui",
    "app": "app",
    "cli": "cli",
}
# A face beside the layers: what its files may include.
FACES = {"cli": {"cli", "calculator", "conversion"}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
WINDOWS = ("ui/main/", "ui/help/")


def faults(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in") or not path.is_file():
            continue
        own = path.relative_to(src).as_posix()
        face = own.split("/")[0]
        layer = LAYERS.get(face)
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if "/" not in target:
                if not (path.parent / target).is_file():
                    found.append(f"{own}: \"{target}\" is no header beside it")
                continue
            head = target.split("/")[0]
            if head not in PREFIXES:
                found.append(f"{own}: \"{target}\" names no layer")
            elif face in FACES:
                if PREFIXES[head] not in FACES[face]:
                    found.append(f"{own}: \"{target}\" is not for the {face} face")
            elif PREFIXES[head] in FACES:
                found.append(f"{own}: \"{target}\" reaches into the {PREFIXES[head]} face")
            elif LAYERS[PREFIXES[head]] > layer:
                found.append(f"{own}: \"{target}\" points up, to {PREFIXES[head]}")
            for this, other in (WINDOWS, WINDOWS[::-1]):
                if own.startswith(this) and target.startswith(other):
                    found.append(f"{own}: \"{target}\" reaches into the other window")
    return found


def main():
    found = faults(pathlib.Path(sys.argv[1]))
    for fault in found:
        print(fault)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
