"""Lists the files that differ between two generated asset folders, by the
hashes in their manifests: compare.py BEFORE_DIR AFTER_DIR.

Generate into a folder before changing the generator and into another after,
then see which pictures, sounds and particle files the change redrew."""

import json
import os
import sys


def hashes(folder):
    with open(os.path.join(folder, "manifest.json")) as f:
        files = {e["name"]: e.get("sha256") for e in json.load(f)["files"]}
    if None in files.values():
        raise ValueError("%s lists files without their hashes (made by an older generator)" % folder)
    return files


def main(argv):
    if len(argv) != 3:
        print("usage: compare.py BEFORE_DIR AFTER_DIR", file=sys.stderr)
        return 2
    try:
        before, after = hashes(argv[1]), hashes(argv[2])
    except (OSError, ValueError, KeyError) as e:
        print("cannot read a manifest: %s" % e, file=sys.stderr)
        return 2
    changed = sorted(n for n in before.keys() & after.keys() if before[n] != after[n])
    for label, names in (("changed", changed), ("added", sorted(after.keys() - before.keys())),
                         ("removed", sorted(before.keys() - after.keys()))):
        for n in names:
            print("%s %s" % (label, n))
    same = len(before.keys() & after.keys()) - len(changed)
    print("%d files the same, %d changed, %d added, %d removed"
          % (same, len(changed), len(after.keys() - before.keys()), len(before.keys() - after.keys())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
