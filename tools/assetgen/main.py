"""Entry point of the asset generator: tools/assetgen/generate OUTDIR.

Each module in families/ draws one family of files (the pictures of one
scene family, the sounds, the particle effects) through the Context below,
with the shared drawing toolkit in kit/ (no family imports another).
The families run in parallel worker processes; the output is deterministic,
and the manifest lists each file's hash: compare.py BEFORE_DIR AFTER_DIR
tells which files a change of the generator redrew.
"""

import importlib
import json
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import languages  # noqa: E402
from context import Context  # noqa: E402

FAMILIES = [
    "menus",
    "spa",
    "haldi",
    "mehndi",
    "dressup",
    "ceremonies",
    "hints",
    "feedback",
    "particles",
    "sounds",
    "icon",
    "grownups",
    "keepsakes",
]


def run_family(args):
    family, outdir, language = (args + (None,))[:3]
    module = importlib.import_module("families." + family)
    if language:
        return language + ":" + family, languages.run(module, outdir, family, language)
    ctx = Context(outdir, family)
    module.build(ctx)
    return family, ctx.entries


def main(argv):
    if len(argv) != 2:
        print("usage: generate OUTDIR", file=sys.stderr)
        return 2
    outdir = os.path.abspath(argv[1])
    os.makedirs(outdir, exist_ok=True)
    present = [f for f in FAMILIES if os.path.exists(os.path.join(HERE, "families", f + ".py"))]
    jobs = [(f, outdir) for f in present] + languages.jobs(outdir)
    workers = max(1, min(len(jobs), os.cpu_count() or 2))
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        results = pool.map(run_family, jobs)
    manifest = {"files": []}
    for family, entries in sorted(results):
        for e in entries:
            manifest["files"].append(dict(e, family=family))
    manifest["files"].sort(key=lambda e: e["name"])
    names = [e["name"] for e in manifest["files"]]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        print("generated twice: " + ", ".join(duplicates), file=sys.stderr)
        return 1
    languages.write_indexes(outdir, manifest["files"])
    with open(os.path.join(outdir, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
    import contact_sheet

    contact_sheet.write_all(outdir, manifest)
    print("generated %d files into %s" % (len(names), outdir))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
