"""The letter table (letters.tsv): the one source of the game's 27 letters."""

import csv
import pathlib
from dataclasses import dataclass

HERE = pathlib.Path(__file__).resolve().parent


@dataclass(frozen=True)
class Letter:
    number: int       # 1 to 27: graphics/N.png and sounds/N.ogg
    letter: str       # the letter itself; its isolated form is drawn
    name: str         # its name in Arabic
    name_latin: str   # that name in Latin letters
    sound: str        # the sound played, in Latin letters (consonant + fatha)
    speak: str        # the text espeak-ng reads for that sound
    phonemes: str     # espeak-ng's reading of that text that we accept
    family: str       # letters of one shape that differ only by dots


def load(path=HERE / "letters.tsv"):
    with open(path, encoding="utf-8", newline="") as f:
        rows = [line for line in f if line.strip() and not line.startswith("#")]
    reader = csv.DictReader(rows, delimiter="\t", quoting=csv.QUOTE_NONE)
    letters = [
        Letter(
            number=int(r["number"]),
            letter=r["letter"],
            name=r["name"],
            name_latin=r["name_latin"],
            sound=r["sound"],
            speak=r["speak"],
            phonemes=r["phonemes"],
            family=r["family"],
        )
        for r in reader
    ]
    if [l.number for l in letters] != list(range(1, 28)):
        raise SystemExit("letters.tsv: the numbers must run 1 to 27 in order")
    if len({l.letter for l in letters}) != 27:
        raise SystemExit("letters.tsv: a letter is listed twice")
    return letters


def families(letters):
    """Family keys in the order they first appear."""
    seen = []
    for l in letters:
        if l.family not in seen:
            seen.append(l.family)
    return seen
