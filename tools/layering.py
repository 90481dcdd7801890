#!/usr/bin/env python3
"""Checks that the program's folders are layers: no folder uses one above it or beside it.

    tools/layering.py BUILD_DIR

BUILD_DIR is a build folder configured with CMake's file-API query for the code model
(BUILD_DIR/.cmake/api/v1/query/codemodel-v2 present before the configure; the top CMakeLists.txt
writes it for the next one, tools/dev.sh before the first). A folder uses another when

  - one of its targets links one of the other's (CMake's dependencies: the link closure), where
    a picture library karvenik_assets_<set> of assets/ counts as the folder <set>;
  - one of its sources includes a header of the other ("viewer/core/OwnPages.h"), which it must
    then link as well; an include names its folder from the source root;
  - one of its sources loads a resource of the other (":/app/main.jpg").

It holds when every folder uses only folders of lower layers (LAYERS, from the bottom up), and no
product source includes anything of the tests, benchmarks, fuzzers or tools. Exit code 0 when it
holds, 1 when it does not, 2 when the build folder has no code model.
"""
import glob
import json
import os
import re
import sys

# The layers from the bottom up. A folder may use the folders of the layers below its own; the
# folders of one layer stand beside each other and use none of each other (a window never reaches
# into another window, one core never into another of its layer).
LAYERS = [
    ["platform", "translations", "assets"],      # the operating system; resources without code
    ["shell/core", "shell/fonts", "text"],       # Qt Core or Gui only: what everything reads
    ["report", "catalogue/core", "calc/core"],   # the cores that read only the foundations
    ["viewer/core", "search/core"],              # cores that read the catalogue's document tree
    ["search/index"],                            # building the search database
    ["shell"],                                   # what every window shares
    ["calc/printout"],                           # the calculation form below the calculator
    ["catalogue", "viewer", "search", "calc", "search/index/tool"],  # the windows; the index tool
    ["app"],                                     # the program: the only folder that links every window
]
# Folders that are not the product; their code may use anything, the product's none of theirs.
NOT_PRODUCT = ("tests", "bench", "fuzz", "tools", "cmake", "packaging")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
RESOURCE = re.compile(r'":/([A-Za-z0-9_]+)/')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def layer_of():
    return {folder: level for level, folders in enumerate(LAYERS) for folder in folders}


def top(folder):
    return folder.split("/")[0]


def read_code_model(build):
    """The product's targets: name -> (folder, [names of the targets it depends on], {dependency: where}),
    and the source root."""
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    index = sorted(glob.glob(os.path.join(reply, "codemodel-v2-*.json")), key=os.path.getmtime)
    if not index:
        return None, None
    model = json.load(open(index[-1], encoding="utf-8"))
    config = model["configurations"][0]
    raw = {}
    for entry in config["targets"]:
        data = json.load(open(os.path.join(reply, entry["jsonFile"]), encoding="utf-8"))
        raw[data["id"]] = data
    targets = {}
    for data in raw.values():
        name = data["name"]
        if name.endswith("_autogen") or name.endswith("_autogen_timestamp_deps"):
            continue
        graph = data.get("backtraceGraph", {})
        deps = {}
        for dep in data.get("dependencies", []):
            other = raw.get(dep["id"])
            if not other or other["name"].endswith(("_autogen", "_autogen_timestamp_deps")):
                continue
            deps[other["name"]] = where(graph, dep.get("backtrace"))
        targets[name] = (data["paths"]["source"], deps)
    return targets, model["paths"]["source"]


def where(graph, backtrace):
    """file:line of the command that made a dependency, from a target's backtrace graph."""
    nodes = graph.get("nodes", [])
    if backtrace is None or backtrace >= len(nodes):
        return ""
    node = nodes[backtrace]
    files = graph.get("files", [])
    file = files[node["file"]] if node.get("file") is not None and node["file"] < len(files) else "?"
    return f"{file}:{node.get('line', '?')}"


ASSETS = re.compile(r"^karvenik_assets_([a-z]+)(?:_resources_\d+|_other_files)?$")


def folder_of_target(name, folder, layers):
    # A picture library of assets/ (and the objects CMake makes for it) belongs to the folder whose
    # pictures it holds.
    match = ASSETS.match(name) if folder == "assets" else None
    if match and match.group(1) in layers:
        return match.group(1)
    return folder


def source_files(root, folder, folders):
    """The C++ files of `folder`, without those of its subfolders that are folders of their own."""
    base = os.path.join(root, folder)
    for here, subdirs, files in os.walk(base):
        rel = os.path.relpath(here, root).replace(os.sep, "/")
        subdirs[:] = sorted(d for d in subdirs if f"{rel}/{d}" not in folders)
        for f in sorted(files):
            if f.endswith(SOURCE_SUFFIXES):
                yield os.path.join(here, f)


def folder_named(path, folders):
    """The longest known folder that `path` (a header's path from the source root) lies in."""
    parts = path.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in folders:
            return candidate
    return None


def check(build):
    targets, root = read_code_model(build)
    if targets is None:
        print(f"layering: no code model in {build} (configure it with the file-API query first:"
              f" {build}/.cmake/api/v1/query/codemodel-v2)")
        return 2
    layers = layer_of()
    faults = []
    # The folders and what each uses by its link lines.
    uses = {}   # folder -> {used folder: why}
    known = set()
    for name, (folder, deps) in sorted(targets.items()):
        if top(folder) in NOT_PRODUCT or folder == ".":
            continue
        folder = folder_of_target(name, folder, layers)
        known.add(folder)
        if folder not in layers:
            faults.append(f"{folder}/ (target {name}) stands in no layer: add it to LAYERS in tools/layering.py")
            continue
        mine = uses.setdefault(folder, {})
        for dep, at in sorted(deps.items()):
            if dep not in targets:
                continue
            dep_folder = folder_of_target(dep, targets[dep][0], layers)
            if top(dep_folder) in NOT_PRODUCT or dep_folder == folder:
                continue
            mine.setdefault(dep_folder, f"{name} links {dep}" + (f" ({at})" if at else ""))
    for folder, used in sorted(uses.items()):
        for other, why in sorted(used.items()):
            fault = climb(folder, other, layers)
            if fault and not inherited(folder, other, uses, layers):
                faults.append(f"{folder}/ {fault} {other}/: {why}")
    # What the sources include and load.
    all_folders = set(layers) | set(NOT_PRODUCT)
    for folder in sorted(known & set(layers)):
        reachable = set(uses.get(folder, {})) | {folder}
        for path in source_files(root, folder, known | set(layers)):
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            text = open(path, encoding="utf-8", errors="replace").read()
            for line, include in numbered(text, INCLUDE):
                if "/" not in include:
                    if os.path.exists(os.path.join(os.path.dirname(path), include)):
                        faults.append(f"{rel}:{line} includes \"{include}\" without its folder: "
                                      f"\"{folder}/{include}\"")
                    continue  # a generated file (moc) or a system header in quotes
                other = folder_named(include, all_folders)
                if other is None:
                    continue
                if top(other) in NOT_PRODUCT:
                    faults.append(f"{rel}:{line} includes \"{include}\": the product uses nothing of {top(other)}/")
                elif other not in reachable:
                    fault = climb(folder, other, layers) or "does not link"
                    faults.append(f"{rel}:{line} includes \"{include}\": {folder}/ {fault} {other}/")
            for line, resource in numbered(text, RESOURCE):
                other = resource.replace("_", "/")
                if other not in layers or other in reachable:
                    continue
                fault = climb(folder, other, layers) or "does not link the pictures of"
                faults.append(f"{rel}:{line} loads \":/{resource}/\": {folder}/ {fault} {other}/")
    report(uses, layers)
    if faults:
        for fault in faults:
            print("FAILS: " + fault)
        return 1
    print(f"holds: {len(uses)} folders in {len(LAYERS)} layers; none uses a folder above it or beside it")
    return 0


def climb(folder, other, layers):
    """What is wrong with `folder` using `other`, or None."""
    if other not in layers:
        return None
    if layers[other] > layers[folder]:
        return "uses the higher"
    if layers[other] == layers[folder]:
        return "uses its neighbour"
    return None


def inherited(folder, other, uses, layers):
    """Whether `folder` reaches `other` through another folder where the fault is reported instead: one
    that uses `other` against the layers itself, or one that `folder` must not use in the first place."""
    return any(other in uses.get(via, {}) and (climb(via, other, layers) or climb(folder, via, layers))
               for via in uses.get(folder, {}) if via != other)


def numbered(text, pattern):
    """Each (line, match) once."""
    seen = set()
    for match in pattern.finditer(text):
        found = (text.count("\n", 0, match.start()) + 1, match.group(1))
        if found not in seen:
            seen.add(found)
            yield found


def report(uses, layers):
    for level in range(len(LAYERS) - 1, -1, -1):
        for folder in LAYERS[level]:
            if folder in uses:
                used = sorted(uses[folder], key=lambda f: (-layers.get(f, -1), f))
                print(f"  {level} {folder} -> {', '.join(used) or '(nothing)'}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(check(sys.argv[1]))
