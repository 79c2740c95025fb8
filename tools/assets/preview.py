"""Pictures to judge the assets by eye, made from the generated files the way
the game shows them: a pixel is drawn opaque when its alpha is at least one
half and not at all otherwise. Written to a folder of the caller's choice,
never into the game's assets.

  letters.png   all 27 letters on the background, with their numbers
  menu.png      the start menu: background, the five buttons, the crosshair
  play.png      a play picture: four letters at x 200..500, missile, extra
                life, a blast, the crosshair and the three HUD texts
  gameover.png  the game-over screen on black with its text and buttons
  sprites.png   the crosshair, missile, extra life and the five blast
                frames, enlarged
"""

import pathlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HUD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"


def _load(assets, rel):
    return Image.open(pathlib.Path(assets) / rel).convert("RGBA")


def _game_mask(img):
    """What the game draws: alpha >= 128 opaque, the rest nothing."""
    a = np.array(img)
    a[:, :, 3] = np.where(a[:, :, 3] >= 128, 255, 0)
    return Image.fromarray(a, "RGBA")


def _draw(dst, img, x, y, frame_w=None, frame=0):
    """Draws one frame with its top-left corner at (x, y), clipped to dst."""
    if frame_w:
        img = img.crop((frame * frame_w, 0, (frame + 1) * frame_w, img.height))
    layer = Image.new("RGBA", dst.size, (0, 0, 0, 0))
    shown = _game_mask(img)
    layer.paste(shown, (x, y), shown)
    dst.alpha_composite(layer)


def _text(dst, text, x, y):
    # Stand-in for the game's 8x16 bitmap font: white, 8 pixels a character.
    fnt = ImageFont.truetype(HUD_FONT, 13)
    d = ImageDraw.Draw(dst)
    for i, ch in enumerate(text):
        d.text((x + 8 * i, y + 1), ch, font=fnt, fill=(255, 255, 255, 255))


def make(assets, out):
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    bg = _load(assets, "graphics/background.png")
    cursor = _load(assets, "graphics/targeter.png")

    # Contact sheet of the letters.
    sheet = Image.new("RGBA", (9 * 100, 3 * 110), (0, 0, 0, 255))
    sheet.paste(bg.resize((900, 330)).crop((0, 0, 900, 330)))
    for n in range(1, 28):
        x, y = ((n - 1) % 9) * 100 + 10, ((n - 1) // 9) * 110 + 20
        _draw(sheet, _load(assets, f"graphics/{n}.png"), x, y)
        _text(sheet, str(n), x + 34, y - 18)
    sheet.save(out / "letters.png")

    # The start menu, crosshair over the study button.
    menu = bg.copy()
    for i, name in enumerate(["startgame", "study", "help", "website", "exit"]):
        _draw(menu, _load(assets, f"graphics/{name}.png"), 100, 100 * i)
    _draw(menu, cursor, 330 - 29, 150 - 30)
    menu.save(out / "menu.png")

    # A play picture.
    play = bg.copy()
    for slot, (n, y) in enumerate([(1, 60), (2, 250), (3, 140), (17, 400)]):
        _draw(play, _load(assets, f"graphics/{n}.png"), 200 + 100 * slot, y)
    bomb = _load(assets, "graphics/bomb.png")
    _draw(play, bomb, 285 - 14, 280 - 15, 31, 3)
    _draw(play, _load(assets, "graphics/missile.png"), 150, 330)
    _draw(play, _load(assets, "graphics/1up.png"), 460, 20)
    _draw(play, cursor, 285 - 29, 280 - 30)
    _text(play, "Score: 12", 300, 0)
    _text(play, "HighScore: 27", 400, 0)
    _text(play, "Strikes: 1", 200, 0)
    play.save(out / "play.png")

    # The game-over screen: drawn on black, no background.
    over = Image.new("RGBA", (600, 600), (0, 0, 0, 255))
    _draw(over, _load(assets, "graphics/gameover.png"), 100, 100)
    _text(over, "You are dead. You scored 12 points. Highscore is 27", 150, 200)
    _draw(over, _load(assets, "graphics/again.png"), 100, 300)
    _draw(over, _load(assets, "graphics/yes.png"), 100, 400)
    _draw(over, _load(assets, "graphics/no.png"), 300, 400)
    _draw(over, cursor, 180 - 29, 440 - 30)
    over.save(out / "gameover.png")

    # The small sprites, four times larger, on a patch of the background.
    tile = Image.new("RGBA", (300, 80), (0, 0, 0, 255))
    tile.paste(bg.crop((200, 300, 500, 380)))
    x = 4
    for img in (cursor, _load(assets, "graphics/missile.png"), _load(assets, "graphics/1up.png")):
        _draw(tile, img, x, 6)
        x += img.width + 8
    for f in range(5):
        _draw(tile, bomb, x + 33 * (f % 3), 6 + 28 * (f // 3), 31, f)
    tile.resize((1200, 320), Image.NEAREST).save(out / "sprites.png")
