"""Every sound of the game: the 27 letter sounds (espeak-ng's Arabic voice,
Ogg Vorbis) and the two effects (sox, PCM WAV).

A letter sound is what a learner should hear: the consonant with fatha
(ba, ta, tha ...), spoken slowly, cut to the voice itself, and as loud as
every other letter, so that no letter stands out by its volume.
"""

import subprocess
import tempfile
import wave
from dataclasses import dataclass
from pathlib import Path

import numpy as np

VOICE = "ar"            # espeak-ng's own Arabic voice
SPEED = 100             # words a minute: slower than its default 175, for learners
RATE = 22050            # espeak-ng's rate, kept: mono, plenty for speech
TARGET_DB = -18.0       # loudness of the voice itself (see loudness_db)
PEAK_LIMIT_DB = -1.0    # no sample above this
MAX_SECONDS = 1.5       # the game's limit for one letter sound
LOUDNESS_TOLERANCE_DB = 1.0
OGG_QUALITY = "4"
# The effects play at the same moment as a letter sound (a hit poses the next
# question, a wrong hit repeats the question), so they stay below the voice
# and low in pitch, and the letter is heard through them.
BOOM_PEAK_DB = -9.0
WRONG_PEAK_DB = -10.0
OGG_SERIAL_BASE = 0x51560000  # stream serial = base + letter number: the same bytes every run


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, **kw)


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        assert w.getsampwidth() == 2, path
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
        ch, rate = w.getnchannels(), w.getframerate()
    if ch > 1:
        data = data.reshape(-1, ch).mean(axis=1)
    return data, rate


def write_wav(path, samples, rate):
    pcm = np.clip(np.round(samples * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def _frame_db(samples, rate, ms):
    n = max(1, int(rate * ms / 1000))
    frames = len(samples) // n
    if frames == 0:
        return np.array([-120.0]), n
    blocks = samples[: frames * n].reshape(frames, n)
    rms = np.sqrt((blocks ** 2).mean(axis=1))
    return 20 * np.log10(np.maximum(rms, 1e-9)), n


def loudness_db(samples, rate):
    """The level of the voice itself: RMS over the 20 ms frames within 30 dB
    of the loudest one, so that a sound's pauses and tails do not lower it.
    Short and long letters then come out equally loud."""
    db, n = _frame_db(samples, rate, 20)
    active = db >= db.max() - 30
    blocks = samples[: len(db) * n].reshape(len(db), n)[active]
    return 10 * np.log10(max((blocks ** 2).mean(), 1e-18))


def peak_db(samples):
    return 20 * np.log10(max(np.abs(samples).max(), 1e-9))


def trim(samples, rate):
    """Cut the silence before and after the voice: from 10 ms before the
    first 5 ms frame within 45 dB of the loudest to 30 ms after the last,
    with short fades so the cut does not click."""
    db, n = _frame_db(samples, rate, 5)
    loud = np.nonzero(db >= db.max() - 45)[0]
    start = max(0, loud[0] * n - int(0.010 * rate))
    end = min(len(samples), (loud[-1] + 1) * n + int(0.030 * rate))
    out = samples[start:end].copy()
    out -= out.mean()  # no offset
    fade_in, fade_out = int(0.004 * rate), int(0.025 * rate)
    out[:fade_in] *= np.linspace(0, 1, fade_in)
    out[-fade_out:] *= np.linspace(1, 0, fade_out)
    return out


def phonemes(text):
    return run(["espeak-ng", "-v", VOICE, "-q", "-x", text]).stdout.decode("utf-8").strip()


def speak(text, wav_path):
    run(["espeak-ng", "-v", VOICE, "-s", str(SPEED), "-w", str(wav_path), text])


def encode_ogg(wav_path, ogg_path, serial):
    run(["oggenc", "-Q", "-q", OGG_QUALITY, "--serial", str(serial), "-o", str(ogg_path), str(wav_path)])


def decode_ogg(ogg_path, wav_path):
    run(["oggdec", "-Q", "-o", str(wav_path), str(ogg_path)])


@dataclass
class Measure:
    number: int
    sound: str
    speak: str
    phonemes: str
    seconds: float
    loudness: float
    peak: float


def make_letter_sounds(letters, out_dir):
    """Writes sounds/N.ogg for every letter and returns what was measured on
    the encoded files as the game will decode them."""
    out_dir = Path(out_dir)
    measures = []
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        for l in letters:
            got = phonemes(l.speak)
            if got != l.phonemes:
                raise SystemExit(f"letter {l.number} ({l.sound}): espeak-ng reads {l.speak!r} as "
                                 f"{got!r}, not {l.phonemes!r}; choose another spelling in letters.tsv")
            raw = tmp / f"{l.number}-raw.wav"
            speak(l.speak, raw)
            samples, rate = read_wav(raw)
            assert rate == RATE, rate
            voice = trim(samples, rate)
            gain_db = TARGET_DB - loudness_db(voice, rate)
            gain_db = min(gain_db, PEAK_LIMIT_DB - peak_db(voice))
            voice *= 10 ** (gain_db / 20)
            ready = tmp / f"{l.number}.wav"
            write_wav(ready, voice, rate)
            ogg = out_dir / f"{l.number}.ogg"
            encode_ogg(ready, ogg, OGG_SERIAL_BASE + l.number)
            back = tmp / f"{l.number}-back.wav"
            decode_ogg(ogg, back)
            decoded, drate = read_wav(back)
            measures.append(Measure(l.number, l.sound, l.speak, got, len(decoded) / drate,
                                    loudness_db(decoded, drate), peak_db(decoded)))
    return measures


def check_measures(measures):
    """Every letter under the game's limit and within the loudness band."""
    problems = []
    for m in measures:
        if m.seconds >= MAX_SECONDS:
            problems.append(f"letter {m.number} lasts {m.seconds:.2f} s")
        if abs(m.loudness - TARGET_DB) > LOUDNESS_TOLERANCE_DB:
            problems.append(f"letter {m.number} is at {m.loudness:.1f} dB, not {TARGET_DB:.0f}")
        if m.peak > -0.1:
            problems.append(f"letter {m.number} clips")
    return problems


def report(measures):
    lines = ["  n  sound  seconds  loudness dB  peak dB  espeak-ng"]
    for m in measures:
        lines.append(f"{m.number:3d}  {m.sound:5s}  {m.seconds:7.3f}  {m.loudness:11.1f}  {m.peak:7.1f}  {m.phonemes}")
    secs = [m.seconds for m in measures]
    louds = [m.loudness for m in measures]
    lines.append(f"duration {min(secs):.3f}..{max(secs):.3f} s, loudness {min(louds):.1f}..{max(louds):.1f} dB")
    return "\n".join(lines)


# --------------------------------------------------------------- effects

def sox(*args):
    # -R: sox's noise generators start from the same seed on every run.
    run(["sox", "-R", *map(str, args)])


def make_boom(path):
    """A short, soft explosion: a crack, then a falling low thump under a
    burst of rumbling noise. It also answers every button press, so it stays short
    and is not harsh."""
    with tempfile.TemporaryDirectory() as tmp:
        thump, noise, crack = Path(tmp) / "thump.wav", Path(tmp) / "noise.wav", Path(tmp) / "crack.wav"
        fmt = ["-r", RATE, "-c", 1, "-b", 16]
        sox("-n", *fmt, crack, "synth", 0.09, "pinknoise", "fade", "q", 0.002, 0.09, 0.085, "pad", 0, 0.41,
            "gain", "-n", -8)
        sox("-n", *fmt, thump, "synth", 0.45, "sine", "150-45", "fade", "q", 0.003, 0.45, 0.38, "gain", -4)
        sox("-n", *fmt, noise, "synth", 0.5, "brownnoise", "lowpass", 900, "fade", "p", 0.004, 0.5, 0.44,
            "gain", "-n", -3)
        sox("-m", thump, noise, crack, *fmt, path, "gain", "-n", BOOM_PEAK_DB)


def make_wrong(path):
    """The wrong answer: two falling tones, "uh-oh", mellow rather than
    alarming for a young player."""
    with tempfile.TemporaryDirectory() as tmp:
        a, b = Path(tmp) / "a.wav", Path(tmp) / "b.wav"
        fmt = ["-r", RATE, "-c", 1, "-b", 16]
        sox("-n", *fmt, a, "synth", 0.16, "triangle", 392, "synth", 0.16, "sine", "amod", 784,
            "fade", "t", 0.01, 0.16, 0.04, "pad", 0, 0.04)
        sox("-n", *fmt, b, "synth", 0.30, "triangle", "330-262", "synth", 0.30, "sine", "amod", 660,
            "fade", "t", 0.01, 0.30, 0.14)
        sox(a, b, *fmt, path, "lowpass", 3000, "gain", "-n", WRONG_PEAK_DB)


def effect_seconds(path):
    samples, rate = read_wav(path)
    return len(samples) / rate
