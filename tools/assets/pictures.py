"""Every picture of the game: letters, background, crosshair, buttons, the
game-over screen, the missile, the extra life and the explosion strip.

The game draws a pixel when its alpha is at least one half and skips it
otherwise, and decides every hit and every button press by those same
pixels. So each picture keeps what should be touched solid and leaves
everything else at alpha 0. Shapes are drawn four times larger and scaled
down, which keeps their edges smooth in the documents; in the game those
edges simply become solid or not.
"""

import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFont, features

if not features.check("raqm"):
    # Without text layout the Arabic letters cannot be set right to left.
    raise SystemExit("the Python Imaging Library lacks raqm: install libraqm0")

FONT_DIR = "/usr/share/fonts/truetype/noto/"
ARABIC_FONT = FONT_DIR + "NotoNaskhArabic-Bold.ttf"
LABEL_FONT = FONT_DIR + "NotoSans-Bold.ttf"

SS = 4  # supersampling factor

# Bright colours that read well on the dark background. Letters of one
# family (same shape, other dots) share one, so colour never tells them apart.
LETTER_COLOURS = [
    (255, 210, 64),   # sun yellow
    (92, 214, 255),   # sky blue
    (255, 128, 170),  # pink
    (140, 235, 110),  # leaf green
    (255, 158, 72),   # orange
    (196, 156, 255),  # lilac
    (64, 236, 206),   # aqua
    (255, 112, 112),  # coral
]

LETTER_BOX = 80      # each letter image is LETTER_BOX x LETTER_BOX
LETTER_FIT = 74      # the glyph fits in this square, centred
LETTER_MAX_SIZE = 110  # small letters grow to this font size at most

# The HUD texts (white, 8x16) sit on rows 0 to 15 of the play picture.
HUD_ROWS = 16


def font(path, size):
    return ImageFont.truetype(path, size, layout_engine=ImageFont.Layout.RAQM)


def downsample(big):
    """Scale a supersampled RGBA picture down with premultiplied alpha, so
    that edges take the shape's colour rather than a dark fringe."""
    w, h = big.size
    small = big.convert("RGBa").resize((w // SS, h // SS), Image.LANCZOS)
    out = small.convert("RGBA")
    a = np.array(out)
    a[a[:, :, 3] == 0] = 0  # fully transparent pixels carry no colour
    return Image.fromarray(a, "RGBA")


def canvas(w, h):
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return big, ImageDraw.Draw(big)


def shade(colour, factor):
    """factor < 1 darkens, > 1 lightens towards white."""
    if factor <= 1:
        return tuple(int(c * factor) for c in colour)
    return tuple(int(c + (255 - c) * (factor - 1)) for c in colour)


def vertical_gradient(w, h, top, bottom):
    t = np.linspace(0.0, 1.0, h)[:, None, None]
    top = np.array(top, dtype=float)[None, None, :]
    bottom = np.array(bottom, dtype=float)[None, None, :]
    rgb = (top * (1 - t) + bottom * t) * np.ones((1, w, 1))
    return Image.fromarray(rgb.round().astype(np.uint8), "RGB")


def fill_mask(mask, rgb_image):
    """RGBA: rgb_image's colour where mask (L) is set."""
    out = rgb_image.convert("RGBA")
    out.putalpha(mask)
    return out


def text_mask(size, xy, text, fnt, stroke=0, anchor="mm", **kw):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).text(xy, text, font=fnt, fill=255, anchor=anchor,
                              stroke_width=stroke, stroke_fill=255, **kw)
    return mask


# --------------------------------------------------------------- letters

def _glyph(ch, size):
    """The isolated letter as a tight alpha mask."""
    fnt = font(ARABIC_FONT, size)
    im = Image.new("L", (size * 4, size * 4), 0)
    ImageDraw.Draw(im).text((size, size), ch, font=fnt, fill=255,
                            direction="rtl", language="ar")
    return im.crop(im.getbbox())


def letter_sizes(letters):
    """One font size per family, so that letters differing only by dots have
    the same body and differ only by the dots: the largest size at which
    every member fits the box, but no larger than LETTER_MAX_SIZE, so small
    letters grow without outgrowing the rest."""
    probe = 100
    sizes = {}
    for fam in dict.fromkeys(l.family for l in letters):
        members = [l for l in letters if l.family == fam]
        size = LETTER_MAX_SIZE
        for l in members:
            g = _glyph(l.letter, probe)
            size = min(size, int(probe * LETTER_FIT / max(g.size)))
        # Rounding can leave a glyph one pixel too big: step down until all fit.
        while any(max(_glyph(l.letter, size).size) > LETTER_FIT for l in members):
            size -= 1
        sizes[fam] = size
    return sizes


def letter_colour(letters, letter):
    fams = list(dict.fromkeys(l.family for l in letters))
    return LETTER_COLOURS[fams.index(letter.family) % len(LETTER_COLOURS)]


def letter_image(letter, size, colour):
    g = _glyph(letter.letter, size)
    box = Image.new("L", (LETTER_BOX, LETTER_BOX), 0)
    box.paste(g, ((LETTER_BOX - g.width) // 2, (LETTER_BOX - g.height) // 2))
    # A gentle light-to-deep gradient gives the flat colour some body.
    grad = vertical_gradient(LETTER_BOX, LETTER_BOX, shade(colour, 1.35), shade(colour, 0.9))
    img = fill_mask(box, grad)
    a = np.array(img)
    a[a[:, :, 3] == 0] = 0
    return Image.fromarray(a, "RGBA")


# ------------------------------------------------------------ background

def background():
    """A calm night over the desert: dark enough for white text and bright
    letters everywhere, darkest along the top row where the HUD is."""
    w = h = 600
    sky = np.array(vertical_gradient(w, h, (10, 16, 38), (30, 42, 78)), dtype=float)
    rng = random.Random(1871)

    # Faint stars, none on the HUD row.
    for _ in range(140):
        x, y = rng.randrange(w), rng.randrange(HUD_ROWS + 10, 430)
        glow = rng.uniform(0.15, 0.45)
        sky[y, x] = sky[y, x] * (1 - glow) + np.array([235, 235, 255]) * glow
        if glow > 0.38:  # a few larger ones: a soft cross
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if 0 <= x + dx < w:
                    sky[y + dy, x + dx] = sky[y + dy, x + dx] * (1 - glow / 3) + 235 * glow / 3

    # A pale crescent at the left, where no letter falls and no HUD text sits.
    yy, xx = np.mgrid[0:h, 0:w]
    cx, cy, r = 60, 96, 22
    moon = ((xx - cx) ** 2 + (yy - cy) ** 2 <= r * r) & ((xx - cx - 9) ** 2 + (yy - cy + 6) ** 2 > (r - 2) ** 2)
    sky[moon] = sky[moon] * 0.45 + np.array([230, 214, 160]) * 0.55

    # Two layers of low dunes along the bottom, only a little darker than the sky.
    xs = np.arange(w)
    for base, amp, phase, col in ((520, 18, 0.0, (34, 36, 66)), (556, 14, 2.1, (26, 27, 52))):
        top = base + amp * np.sin(xs / 95.0 + phase) + amp * 0.5 * np.sin(xs / 41.0 + phase * 1.7)
        mask = yy >= top[None, :]
        sky[mask] = np.array(col, dtype=float)
    out = np.clip(sky.round(), 1, 255).astype(np.uint8)  # never pure black
    return Image.fromarray(out, "RGB")


# ------------------------------------------------------------- crosshair

TARGETER_SIZE = (59, 61)   # centre pixel (29, 30): the game draws it at pointer - (29, 30)
TARGETER_CENTRE = (29, 30)


def targeter():
    w, h = TARGETER_SIZE
    big, d = canvas(w, h)
    cx, cy = (TARGETER_CENTRE[0] + 0.5) * SS, (TARGETER_CENTRE[1] + 0.5) * SS
    dark, light = (16, 20, 40, 255), (255, 255, 255, 255)
    accent = (255, 70, 70, 255)

    def ring(r, width, colour):
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=colour, width=width)

    def arms(r0, r1, half, colour):
        for sx, sy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if sx:
                x0, x1 = sorted((cx + sx * r0, cx + sx * r1))
                d.rectangle([x0, cy - half, x1, cy + half], fill=colour)
            else:
                y0, y1 = sorted((cy + sy * r0, cy + sy * r1))
                d.rectangle([cx - half, y0, cx + half, y1], fill=colour)

    # Dark outline first, then the light lines over it: readable on any colour.
    ring(21 * SS, 7 * SS, dark)
    arms(9 * SS, 28.5 * SS, 3 * SS, dark)
    d.ellipse([cx - 3.5 * SS, cy - 3.5 * SS, cx + 3.5 * SS, cy + 3.5 * SS], fill=dark)
    ring(20 * SS, 3 * SS + 2, light)
    arms(10 * SS, 27.5 * SS, 1.5 * SS, light)
    d.ellipse([cx - 2 * SS, cy - 2 * SS, cx + 2 * SS, cy + 2 * SS], fill=accent)
    return downsample(big)


# --------------------------------------------------------------- buttons

def _rounded_button(d, box, colour, radius):
    """A raised pill: a darker lip below, the face with a light rim."""
    x0, y0, x1, y1 = box
    lip = 5 * SS
    d.rounded_rectangle([x0, y0 + lip, x1, y1], radius, fill=shade(colour, 0.55) + (255,))
    d.rounded_rectangle([x0, y0, x1, y1 - lip], radius, fill=shade(colour, 1.45) + (255,))
    d.rounded_rectangle([x0 + 3 * SS, y0 + 3 * SS, x1 - 3 * SS, y1 - lip - 3 * SS],
                        radius - 3 * SS, fill=colour + (255,))
    # A soft highlight across the upper half of the face.
    d.rounded_rectangle([x0 + 8 * SS, y0 + 6 * SS, x1 - 8 * SS, (y0 + y1 - lip) / 2],
                        radius - 8 * SS, fill=shade(colour, 1.18) + (255,))


def _label(big, text, centre, size, colour):
    """White text with a dark edge in the button's own hue."""
    fnt = font(LABEL_FONT, size * SS)
    edge = text_mask(big.size, centre, text, fnt, stroke=3 * SS)
    body = text_mask(big.size, centre, text, fnt)
    big.alpha_composite(fill_mask(edge, Image.new("RGB", big.size, shade(colour, 0.35))))
    big.alpha_composite(fill_mask(body, Image.new("RGB", big.size, (255, 255, 255))))


def _icon(big, kind, centre, colour):
    d = ImageDraw.Draw(big)
    cx, cy = centre
    r = 27 * SS
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255, 255))
    ink = shade(colour, 0.6) + (255,)
    s = SS
    if kind == "play":
        d.polygon([(cx - 9 * s, cy - 14 * s), (cx - 9 * s, cy + 14 * s), (cx + 15 * s, cy)], fill=ink)
    elif kind == "letter":
        fnt = font(ARABIC_FONT, 40 * s)
        m = text_mask(big.size, (cx, cy - 2 * s), "ب", fnt, direction="rtl", language="ar")
        big.alpha_composite(fill_mask(m, Image.new("RGB", big.size, ink[:3])))
    elif kind == "question":
        fnt = font(LABEL_FONT, 40 * s)
        m = text_mask(big.size, (cx, cy), "?", fnt)
        big.alpha_composite(fill_mask(m, Image.new("RGB", big.size, ink[:3])))
    elif kind == "globe":
        g = 18 * s
        w = 3 * s
        d.ellipse([cx - g, cy - g, cx + g, cy + g], outline=ink, width=w)
        d.ellipse([cx - g * 0.45, cy - g, cx + g * 0.45, cy + g], outline=ink, width=w)
        d.line([cx, cy - g, cx, cy + g], fill=ink, width=w)
        d.line([cx - g, cy, cx + g, cy], fill=ink, width=w)
        for f in (-0.55, 0.55):
            half = g * math.sqrt(1 - f * f)
            d.line([cx - half, cy + f * g, cx + half, cy + f * g], fill=ink, width=w)
    elif kind == "door":
        # A door standing open with an arrow leaving through it.
        d.rectangle([cx - 14 * s, cy - 17 * s, cx + 2 * s, cy + 17 * s], outline=ink, width=3 * s)
        d.polygon([(cx - 14 * s, cy - 17 * s), (cx - 4 * s, cy - 12 * s),
                   (cx - 4 * s, cy + 21 * s), (cx - 14 * s, cy + 17 * s)], fill=ink)
        d.rectangle([cx - 2 * s, cy - 3 * s, cx + 10 * s, cy + 3 * s], fill=ink)
        d.polygon([(cx + 8 * s, cy - 10 * s), (cx + 18 * s, cy), (cx + 8 * s, cy + 10 * s)], fill=ink)
    elif kind == "tick":
        d.line([(cx - 13 * s, cy + 1 * s), (cx - 4 * s, cy + 11 * s), (cx + 14 * s, cy - 11 * s)],
               fill=ink, width=7 * s, joint="curve")
    elif kind == "cross":
        for a, b in (((-11, -11), (11, 11)), ((-11, 11), (11, -11))):
            d.line([(cx + a[0] * s, cy + a[1] * s), (cx + b[0] * s, cy + b[1] * s)], fill=ink, width=7 * s)


# The menu's buttons: 400 x 96 images at x = 100 (so centred in the window),
# one per 100-pixel row; the face leaves transparent rows above and below so
# that neighbouring buttons never touch and one crosshair presses one button.
MENU_BUTTON_SIZE = (400, 96)
MENU_BUTTONS = [
    ("startgame.png", "Start", (46, 170, 80), "play"),
    ("study.png", "Study", (52, 122, 220), "letter"),
    ("help.png", "Help", (226, 140, 28), "question"),
    ("website.png", "Website", (140, 86, 210), "globe"),
    ("exit.png", "Exit", (206, 58, 64), "door"),
]


def menu_button(label, colour, icon):
    w, h = MENU_BUTTON_SIZE
    big, d = canvas(w, h)
    box = (4 * SS, 6 * SS, (w - 4) * SS, (h - 4) * SS)
    _rounded_button(d, box, colour, 30 * SS)
    face_mid = (box[1] + box[3] - 5 * SS) / 2
    _icon(big, icon, (48 * SS, face_mid), colour)
    _label(big, label, ((w / 2 + 26) * SS, face_mid), 42, colour)
    return downsample(big)


# The game-over screen is drawn on black, without the background.
def gameover_title():
    w, h = 400, 92
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    fnt = font(LABEL_FONT, 66 * SS)
    centre = (w / 2 * SS, h / 2 * SS)
    edge = text_mask(big.size, centre, "Game Over", fnt, stroke=4 * SS)
    body = text_mask(big.size, centre, "Game Over", fnt)
    big.alpha_composite(fill_mask(edge, Image.new("RGB", big.size, (120, 20, 30))))
    big.alpha_composite(fill_mask(body, vertical_gradient(w * SS, h * SS, (255, 214, 90), (255, 70, 50))))
    return downsample(big)


def again_label():
    w, h = 400, 72
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    fnt = font(LABEL_FONT, 46 * SS)
    centre = (w / 2 * SS, h / 2 * SS)
    edge = text_mask(big.size, centre, "Play again?", fnt, stroke=3 * SS)
    body = text_mask(big.size, centre, "Play again?", fnt)
    big.alpha_composite(fill_mask(edge, Image.new("RGB", big.size, (30, 60, 110))))
    big.alpha_composite(fill_mask(body, vertical_gradient(w * SS, h * SS, (255, 255, 255), (150, 220, 255))))
    return downsample(big)


# Yes at (100, 400) and no at (300, 400): 200-pixel images whose faces sit
# 20 pixels apart, mirrored about the window's middle (x = 300).
CHOICE_SIZE = (200, 92)


def choice_button(label, colour, icon, face_left):
    w, h = CHOICE_SIZE
    big, d = canvas(w, h)
    x0 = (4 if face_left else 24) * SS
    box = (x0, 4 * SS, x0 + 172 * SS, (h - 4) * SS)
    _rounded_button(d, box, colour, 30 * SS)
    face_mid = (box[1] + box[3] - 5 * SS) / 2
    _icon(big, icon, (x0 + 44 * SS, face_mid), colour)
    _label(big, label, (x0 + 118 * SS, face_mid), 40, colour)
    return downsample(big)


# ------------------------------------------------------ falling objects

def missile():
    """The enemy missile, nose down, flame on top (it is flying down)."""
    w, h = 28, 60
    big, d = canvas(w, h)
    s = SS
    cx = w / 2 * s
    # flame
    d.polygon([(cx - 6 * s, 14 * s), (cx, 0), (cx + 6 * s, 14 * s)], fill=(255, 150, 40, 255))
    d.polygon([(cx - 3 * s, 14 * s), (cx, 5 * s), (cx + 3 * s, 14 * s)], fill=(255, 240, 140, 255))
    # fins
    fin = (170, 40, 50, 255)
    d.polygon([(cx - 7 * s, 14 * s), (cx - 13.5 * s, 10 * s), (cx - 13.5 * s, 24 * s), (cx - 7 * s, 28 * s)], fill=fin)
    d.polygon([(cx + 7 * s, 14 * s), (cx + 13.5 * s, 10 * s), (cx + 13.5 * s, 24 * s), (cx + 7 * s, 28 * s)], fill=fin)
    # body with a rim of shadow on the right
    d.rounded_rectangle([cx - 7 * s, 12 * s, cx + 7 * s, 46 * s], 3 * s, fill=(150, 160, 178, 255))
    d.rectangle([cx - 7 * s, 14 * s, cx - 3 * s, 46 * s], fill=(205, 214, 228, 255))
    d.rectangle([cx + 3.5 * s, 14 * s, cx + 7 * s, 46 * s], fill=(104, 112, 132, 255))
    d.rectangle([cx - 7 * s, 26 * s, cx + 7 * s, 30 * s], fill=(230, 60, 60, 255))
    # nose cone pointing down
    d.polygon([(cx - 7 * s, 45 * s), (cx + 7 * s, 45 * s), (cx, 60 * s)], fill=(220, 48, 52, 255))
    d.polygon([(cx - 7 * s, 45 * s), (cx - 2 * s, 45 * s), (cx, 60 * s)], fill=(255, 110, 100, 255))
    return downsample(big)


def one_up():
    """The extra life: a heart marked +1."""
    w, h = 44, 40
    big, d = canvas(w, h)
    s = SS

    def heart(inset, colour):
        r = (11.5 - inset) * s
        d.ellipse([(10.5 - r / s) * s + 0, (12 - r / s) * s, (10.5 + r / s) * s, (12 + r / s) * s], fill=colour)
        d.ellipse([(33.5 - r / s) * s, (12 - r / s) * s, (33.5 + r / s) * s, (12 + r / s) * s], fill=colour)
        d.polygon([((0 + inset * 1.2) * s, 15 * s), ((44 - inset * 1.2) * s, 15 * s),
                   (22 * s, (39 - inset * 1.6) * s)], fill=colour)
        d.rectangle([10.5 * s, 6 * s + inset * s, 33.5 * s, 16 * s], fill=colour)

    heart(0, (130, 10, 40, 255))
    heart(2, (255, 70, 110, 255))
    d.ellipse([7 * s, 5 * s, 14 * s, 11 * s], fill=(255, 170, 190, 255))
    fnt = font(LABEL_FONT, 17 * s)
    centre = (22 * s, 18 * s)
    edge = text_mask(big.size, centre, "+1", fnt, stroke=2 * s)
    body = text_mask(big.size, centre, "+1", fnt)
    big.alpha_composite(fill_mask(edge, Image.new("RGB", big.size, (120, 0, 30))))
    big.alpha_composite(fill_mask(body, Image.new("RGB", big.size, (255, 255, 255))))
    return downsample(big)


# ------------------------------------------------------- explosion strip

BOMB_FRAME = (31, 24)


def _burst(d, ox, radius_x, radius_y, spikes, colours, rng, s):
    """A spiky fireball of nested stars around the frame's centre."""
    cx, cy = ox + BOMB_FRAME[0] / 2 * s, BOMB_FRAME[1] / 2 * s
    for k, colour in enumerate(colours):
        f = 1 - k * 0.3
        pts = []
        for i in range(spikes * 2):
            ang = math.pi * i / spikes + rng.uniform(-0.12, 0.12)
            out = 1.0 if i % 2 == 0 else rng.uniform(0.55, 0.75)
            pts.append((cx + math.cos(ang) * radius_x * f * out * s, cy + math.sin(ang) * radius_y * f * out * s))
        d.polygon(pts, fill=colour)


def bomb_strip():
    """Five 31x24 frames. Frame 0 is never shown: it is the shape of every
    hit test, so it fills the frame with a rounded block, as wide as the
    blast the player sees. Frames 1 to 4 are the blast: a flash, a fireball,
    its full size, and smoke."""
    fw, fh = BOMB_FRAME
    big, d = canvas(fw * 5, fh)
    s = SS
    rng = random.Random(31 * 24)

    # Frame 0: a superellipse covering nearly all of the frame.
    n = 4.0
    pts = []
    for i in range(180):
        t = 2 * math.pi * i / 180
        c, si = math.cos(t), math.sin(t)
        x = math.copysign(abs(c) ** (2 / n), c) * (fw / 2) * s
        y = math.copysign(abs(si) ** (2 / n), si) * (fh / 2) * s
        pts.append((fw / 2 * s + x, fh / 2 * s + y))
    d.polygon(pts, fill=(255, 190, 60, 255))

    yellow, orange, red = (255, 240, 150, 255), (255, 170, 40, 255), (235, 70, 30, 255)
    white = (255, 255, 235, 255)
    # Frame 1: the flash.
    _burst(d, fw * 1 * s, 9, 7, 8, [orange, yellow, white], rng, s)
    # Frame 2: the fireball grows.
    _burst(d, fw * 2 * s, 13.5, 11, 9, [red, orange, yellow], rng, s)
    # Frame 3: full size.
    _burst(d, fw * 3 * s, 15.5, 12, 10, [red, orange, yellow], rng, s)
    # Frame 4: smoke with embers.
    ox = fw * 4 * s
    for _ in range(7):
        px, py = rng.uniform(6, fw - 6), rng.uniform(6, fh - 6)
        r = rng.uniform(4, 6.5)
        grey = rng.randrange(90, 140)
        d.ellipse([ox + (px - r) * s, (py - r) * s, ox + (px + r) * s, (py + r) * s], fill=(grey, grey - 6, grey - 14, 255))
    for _ in range(6):
        px, py = rng.uniform(5, fw - 5), rng.uniform(4, fh - 4)
        d.ellipse([ox + (px - 1.3) * s, (py - 1.3) * s, ox + (px + 1.3) * s, (py + 1.3) * s], fill=orange)
    return downsample(big)


# ---------------------------------------------------------------- all

def make_all(letters):
    """{relative path: PIL image} for every picture."""
    out = {}
    sizes = letter_sizes(letters)
    for l in letters:
        out[f"graphics/{l.number}.png"] = letter_image(l, sizes[l.family], letter_colour(letters, l))
    out["graphics/background.png"] = background()
    out["graphics/targeter.png"] = targeter()
    for name, label, colour, icon in MENU_BUTTONS:
        out["graphics/" + name] = menu_button(label, colour, icon)
    out["graphics/gameover.png"] = gameover_title()
    out["graphics/again.png"] = again_label()
    out["graphics/yes.png"] = choice_button("Yes", (46, 170, 80), "tick", face_left=True)
    out["graphics/no.png"] = choice_button("No", (206, 58, 64), "cross", face_left=False)
    out["graphics/missile.png"] = missile()
    out["graphics/1up.png"] = one_up()
    out["graphics/bomb.png"] = bomb_strip()
    return out


def save(image, path):
    # No metadata chunks (no time, no text): the same bytes on every run.
    image.save(path, "PNG", optimize=True)
