#!/usr/bin/python3
"""Makes every asset of the game from the letter table and Debian's packages.

  generate.py                 write everything into the repository's assets/
  generate.py --out DIR       write into DIR instead
  generate.py --check         make everything in a scratch folder and compare
                              it with assets/: same files, pictures of the same
                              size and the same solid pixels, sounds of the
                              same length, documents word for word
  generate.py --preview DIR   also draw pictures to judge the result by eye
                              (see preview.py)

The output is the same on every run: fixed seeds, no dates in any file, and
fixed Ogg stream serial numbers.
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import documents  # noqa: E402
import pictures  # noqa: E402
import preview  # noqa: E402
import sounds  # noqa: E402
import table  # noqa: E402

ASSETS = HERE.parent.parent / "assets"
SIZE_LIMIT = 5 * 1024 * 1024


def espeak_version():
    out = subprocess.run(["espeak-ng", "--version"], check=True, capture_output=True, text=True).stdout
    # "eSpeak NG text-to-speech: 1.51  Data at: ..."
    return out.split(":")[1].split()[0]


def generate(out):
    out = pathlib.Path(out)
    (out / "graphics").mkdir(parents=True, exist_ok=True)
    (out / "sounds").mkdir(parents=True, exist_ok=True)
    letters = table.load()

    images = pictures.make_all(letters)
    for rel, image in images.items():
        pictures.save(image, out / rel)

    measures = sounds.make_letter_sounds(letters, out / "sounds")
    print(sounds.report(measures))
    problems = sounds.check_measures(measures)
    sounds.make_boom(out / "sounds" / "boom.wav")
    sounds.make_wrong(out / "sounds" / "wrong.wav")
    for name in ("boom.wav", "wrong.wav"):
        print(f"{name}: {sounds.effect_seconds(out / 'sounds' / name):.3f} s")

    (out / "Learn_the_letters.html").write_text(documents.study(letters), encoding="utf-8")
    (out / "help.html").write_text(documents.help_page(images), encoding="utf-8")
    (out / "LICENSES.md").write_text(documents.licenses(espeak_version()), encoding="utf-8")
    # The best score so far: an unsigned 16-bit little-endian 0.
    (out / "highscore.dat").write_bytes(b"\x00\x00")

    total = sum(p.stat().st_size for p in out.rglob("*") if p.is_file())
    print(f"all assets: {total / 1024:.0f} KiB")
    if total >= SIZE_LIMIT:
        problems.append(f"the assets take {total} bytes, more than {SIZE_LIMIT}")
    return problems


def _files(root):
    return sorted(str(p.relative_to(root)) for p in root.rglob("*") if p.is_file())


def compare(made, committed):
    """Differences between a fresh generation and the committed assets."""
    import numpy as np
    from PIL import Image

    made, committed = pathlib.Path(made), pathlib.Path(committed)
    diffs = []
    a, b = _files(made), _files(committed)
    for rel in sorted(set(a) ^ set(b)):
        diffs.append(f"{rel}: only in {'the new files' if rel in a else 'assets/'}")
    for rel in sorted(set(a) & set(b)):
        new, old = made / rel, committed / rel
        if rel.endswith(".png"):
            ni, oi = Image.open(new), Image.open(old)
            if ni.size != oi.size or ni.mode != oi.mode:
                diffs.append(f"{rel}: {ni.size} {ni.mode} now, {oi.size} {oi.mode} committed")
                continue
            na, oa = np.array(ni.convert("RGBA")), np.array(oi.convert("RGBA"))
            if not np.array_equal(na[:, :, 3] >= 128, oa[:, :, 3] >= 128):
                diffs.append(f"{rel}: other solid pixels")
            elif np.abs(na.astype(int) - oa.astype(int)).max() > 8:
                diffs.append(f"{rel}: other colours")
        elif rel.endswith(".ogg") or rel.endswith(".wav"):
            with tempfile.TemporaryDirectory() as tmp:
                lengths = []
                for p in (new, old):
                    wav = p
                    if rel.endswith(".ogg"):
                        wav = pathlib.Path(tmp) / (p.parent.parent.name + ".wav")
                        sounds.decode_ogg(p, wav)
                    lengths.append(sounds.effect_seconds(wav))
            if abs(lengths[0] - lengths[1]) > 0.01:
                diffs.append(f"{rel}: {lengths[0]:.3f} s now, {lengths[1]:.3f} s committed")
        elif new.read_bytes() != old.read_bytes():
            diffs.append(f"{rel}: other content")
    return diffs


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", type=pathlib.Path, default=ASSETS)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--preview", type=pathlib.Path)
    args = ap.parse_args()

    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            problems = generate(tmp)
            problems += compare(tmp, ASSETS)
            if args.preview:
                preview.make(tmp, args.preview)
    else:
        problems = generate(args.out)
        if args.preview:
            preview.make(args.out, args.preview)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("check: the committed assets match" if args.check else f"written to {args.out}")


if __name__ == "__main__":
    main()
