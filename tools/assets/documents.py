"""The two documents the menu opens (the study document and the help page)
and the licence notes of the assets.

Both documents sit in the program's folder beside graphics/ and sounds/, work
offline in any browser, use no script, and reference only the game's own
files by relative names.
"""

from html import escape

import pictures
import sounds

ARABIC_FONTS = ('"Noto Naskh Arabic", "Noto Sans Arabic", "Amiri", "Scheherazade New", '
                '"Traditional Arabic", "Arabic Typesetting", "Geeza Pro", "Times New Roman", serif')

STYLE = """
  :root { --night: #0f1930; --panel: #ffffff; --ink: #1d2433; --soft: #5b6478; --accent: #2f6fd6; }
  * { box-sizing: border-box; }
  body { margin: 0; background: #eef2f8; color: var(--ink);
         font-family: "Noto Sans", "Segoe UI", "DejaVu Sans", Arial, sans-serif; font-size: 17px; line-height: 1.5; }
  header { background: linear-gradient(#0a1026, #1e2a4e); color: #fff; padding: 28px 24px 24px; text-align: center; }
  header h1 { margin: 0; font-size: 36px; letter-spacing: 0.5px; }
  header p { margin: 6px auto 0; max-width: 720px; color: #cfd8ee; }
  main { max-width: 1100px; margin: 0 auto; padding: 12px 20px 40px; }
  section { background: var(--panel); border-radius: 14px; padding: 16px 22px; margin: 18px 0;
            box-shadow: 0 1px 3px rgba(20, 30, 60, 0.12); }
  h2 { margin: 4px 0 8px; font-size: 23px; color: #22335c; }
  p { margin: 8px 0; }
  .ar { font-family: %(arabic)s; }
  p .ar, dd .ar, li .ar { font-size: 1.45em; line-height: 1; }
  .pair { white-space: nowrap; }
  .tile { background: var(--night); border-radius: 12px; display: inline-flex; align-items: center;
          justify-content: center; }
  footer { text-align: center; color: var(--soft); font-size: 14px; padding: 0 20px 30px; }
""" % {"arabic": ARABIC_FONTS}

STUDY_STYLE = """
  .letters { display: grid; grid-template-columns: repeat(auto-fill, minmax(190px, 1fr)); gap: 16px; margin-top: 18px; }
  .card { background: #fff; border-radius: 16px; padding: 12px 12px 14px; text-align: center; position: relative;
          box-shadow: 0 1px 4px rgba(20, 30, 60, 0.15); }
  .num { position: absolute; top: 10px; left: 10px; background: #22335c; color: #fff; font-weight: bold;
         min-width: 32px; height: 32px; line-height: 32px; border-radius: 16px; font-size: 16px; }
  .card .tile { width: 150px; height: 150px; margin: 4px auto 8px; }
  .card .tile img { width: 120px; height: 120px; }
  .name { font-size: 34px; line-height: 1.3; margin: 0; }
  .latin { font-size: 18px; margin: 0; color: var(--ink); }
  .sound { margin: 2px 0 8px; color: var(--soft); }
  .sound b { color: #b3261e; font-size: 20px; }
  .card audio { width: 100%; height: 36px; }
  .family { font-size: 28px; }
  dl.marks { display: grid; grid-template-columns: max-content 1fr; gap: 4px 14px; margin: 8px 0; }
  dl.marks dt { font-weight: bold; font-size: 20px; }
  dl.marks dd { margin: 0; }
"""

HELP_STYLE = """
  .row { display: flex; gap: 18px; align-items: center; }
  .row .tile { flex: none; width: 140px; height: 140px; }
  .buttons { display: grid; grid-template-columns: 200px 1fr; gap: 8px 16px; align-items: center; }
  kbd { background: #fff; border: 1px solid #9aa3b8; border-bottom-width: 3px; border-radius: 6px;
        padding: 1px 8px; font-family: inherit; font-weight: bold; }
  .hud { font-family: "DejaVu Sans Mono", Consolas, monospace; background: var(--night); color: #fff;
         padding: 2px 8px; border-radius: 4px; white-space: nowrap; }
  ul { margin: 6px 0; padding-left: 24px; }
  li { margin: 3px 0; }
"""


def _page(title, subtitle, style, body):
    return f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{escape(title)} - Quorvane</title>
<style>{STYLE}{style}</style>
</head>
<body>
<header>
  <h1>{escape(title)}</h1>
  <p>{subtitle}</p>
</header>
<main>
{body}
</main>
<footer>Quorvane: the Arabic alphabet by sound and shape.</footer>
</body>
</html>
"""


def _ar(text, tag="span", cls="ar"):
    return f'<{tag} class="{cls}" dir="rtl" lang="ar">{escape(text)}</{tag}>'


def study(letters):
    fams = {}
    for l in letters:
        fams.setdefault(l.family, []).append(l)
    dot_families = [members for members in fams.values() if len(members) > 1]
    # Each letter beside its own sound, in isolated runs, so that the
    # right-to-left letters cannot swap places with the Latin words.
    family_list = "; ".join(
        " ".join(f'<span class="pair">{_ar(m.letter, "bdi")}&nbsp;{escape(m.sound)}</span>' for m in members)
        for members in dot_families)

    cards = []
    for l in letters:
        cards.append(f"""  <div class="card" id="letter-{l.number}">
    <div class="num">{l.number}</div>
    <div class="tile"><img src="graphics/{l.number}.png" width="120" height="120" alt="the letter {escape(l.name_latin)}"></div>
    {_ar(l.name, "p", "ar name")}
    <p class="latin">{escape(l.name_latin)}</p>
    <p class="sound">sound: <b>{escape(l.sound)}</b></p>
    <audio controls preload="none" src="sounds/{l.number}.ogg">sounds/{l.number}.ogg</audio>
  </div>""")

    body = f"""<section>
  <h2>Names and sounds</h2>
  <p>Every Arabic letter has a <b>name</b> and a <b>sound</b>. The name of {_ar(letters[0].letter)} is
  {_ar(letters[0].name)} ({escape(letters[0].name_latin)}); its sound is <b>{escape(letters[0].sound)}</b>:
  the letter spoken with a short &ldquo;a&rdquo; after it, the vowel that the little stroke fatha
  ({_ar(letters[0].speak)}) stands for. The game plays the <b>sound</b>, and you shoot the letter that
  makes it.</p>
  <p>Press &#9654; under a letter to hear its sound as the game plays it.</p>
</section>

<section>
  <h2>Why these 27 letters</h2>
  <p>The Arabic alphabet has 28 letters. The game uses the 27 that have a consonant sound of their own,
  in the order of the alphabet, from {_ar(letters[0].letter)} {escape(letters[0].name_latin)} (number 1) to
  {_ar(letters[-1].letter)} {escape(letters[-1].name_latin)} (number 27).</p>
  <p>The first letter, alif {_ar("ا")}, is left out. Alif has no consonant of its own: it carries the long
  vowel &ldquo;ā&rdquo; (as in {_ar("بَا")}, bā) or the short stop hamza ({_ar("أ")}). Alif with fatha would
  sound like the vowel &ldquo;a&rdquo; alone, and a sound that is only a vowel cannot ask for one letter.
  Hamza ({_ar("ء")}), tāʾ marbūṭa ({_ar("ة")}) and lām-alif ({_ar("لا")}) are not counted among the 28
  letters.</p>
  <p>Letters that share one shape and differ only in their dots have the same colour in the game:
  {family_list}. The colour never gives the answer away: look at the dots.</p>
</section>

<section>
  <h2>Reading the Latin letters</h2>
  <dl class="marks">
    <dt>ā ī ū</dt><dd>a line over a vowel makes it long.</dd>
    <dt>ḥ ṣ ḍ ṭ ẓ</dt><dd>a dot below marks a heavy sound, made deeper in the mouth or throat than h, s, d, t, z.</dd>
    <dt>th dh kh sh gh</dt><dd>two Latin letters for one Arabic sound: th as in &ldquo;thin&rdquo;, dh as in &ldquo;this&rdquo;,
      kh and gh rough sounds from the back of the mouth, sh as in &ldquo;ship&rdquo;.</dd>
    <dt>ʿ as in ʿa</dt><dd>the sound of {_ar("ع")} ʿayn, pressed from the throat.</dd>
    <dt>ʾ as in bāʾ</dt><dd>a short stop in the throat (hamza), as in the middle of &ldquo;uh-oh&rdquo;.</dd>
  </dl>
</section>

<div class="letters">
{chr(10).join(cards)}
</div>
"""
    return _page("Learn the letters",
                 "All 27 letters of the game: look at each shape, read its name, and press &#9654; to hear its sound.",
                 STUDY_STYLE, body)


def _img(images, rel, alt, scale=1.0):
    w, h = images[rel].size
    return f'<img src="{rel}" width="{round(w * scale)}" height="{round(h * scale)}" alt="{alt}">'


def help_page(images):
    buttons = "\n".join(
        f'    <div>{_img(images, "graphics/" + name, label, 0.5)}</div><div>{text}</div>'
        for (name, label, _, _), text in zip(pictures.MENU_BUTTONS, [
            "starts the game.",
            "opens <b>Learn the letters</b>: every letter with its name and its sound, to practise first.",
            "opens this page.",
            "opens the game&rsquo;s web page.",
            "closes the game.",
        ]))
    body = f"""<section>
  <h2>The idea</h2>
  <p>You hear the sound of an Arabic letter, like <b>ba</b> or <b>sha</b>. Four letters fall down the screen.
  Shoot the one that makes the sound!</p>
  <p>New to the letters? Press <b>Study</b> in the menu first and listen to all of them.</p>
</section>

<section>
  <h2>The menu</h2>
  <p>Put the crosshair on a button and click the left mouse button.</p>
  <div class="buttons">
{buttons}
  </div>
</section>

<section>
  <h2>Aim and shoot</h2>
  <div class="row">
    <div class="tile">{_img(images, "graphics/targeter.png", "the crosshair", 1.5)}</div>
    <div><p>The mouse moves the <b>crosshair</b>. Click the <b>left mouse button</b> to shoot: a small
    explosion bursts right at the crosshair, and whatever it touches is hit.</p></div>
  </div>
</section>

<section>
  <h2>Hits and strikes</h2>
  <ul>
    <li><b>The right letter:</b> you score a point, &ldquo;Gooooood&rdquo; flashes where you shot, and you hear the next sound.</li>
    <li><b>A wrong letter:</b> costs a <b>strike</b>, and you hear the sound again.</li>
    <li><b>A letter that falls out at the bottom:</b> all four letters start again at the top and you hear the
      same sound again. When it is the letter in the <b>rightmost column</b>, that also costs a strike.</li>
    <li>The <b>third strike</b> ends the game.</li>
  </ul>
  <p>At the top of the screen you see <span class="hud">Strikes: 1</span> <span class="hud">Score: 12</span>
  <span class="hud">HighScore: 27</span>.</p>
</section>

<section>
  <h2>Faster and faster</h2>
  <p>The letters fall faster when your score reaches <b>10</b>, again at <b>20</b>, at <b>30</b> and at <b>40</b>.</p>
</section>

<section>
  <h2>The enemy missile</h2>
  <div class="row">
    <div class="tile">{_img(images, "graphics/missile.png", "the enemy missile", 2)}</div>
    <div><p>Once you have more than 5 points, an enemy missile comes falling from the sky, and it keeps
    coming back, also in the games you start with <b>Yes</b> after that. If it reaches the bottom of the
    screen it costs a <b>strike</b>. <b>Shoot it</b> to send it away; a little later it comes again
    somewhere else.</p></div>
  </div>
</section>

<section>
  <h2>The extra life</h2>
  <div class="row">
    <div class="tile">{_img(images, "graphics/1up.png", "the extra life", 2)}</div>
    <div><p>Once you have more than 5 points, now and then a heart falls while you have a strike, in that
    game and the ones after it. <b>Shoot it</b> and one strike is taken back.</p></div>
  </div>
</section>

<section>
  <h2>Game over</h2>
  <p>After the third strike you see your score and the question <b>Play again?</b> Click <b>Yes</b> for another
  game (your score and strikes start again from 0), or <b>No</b> to close the game.</p>
</section>

<section>
  <h2>The high score</h2>
  <p>Your best score is kept in the file <code>highscore.dat</code> beside the game and shown as
  <span class="hud">HighScore</span>. A new best score is saved however you leave once a game has begun:
  by <b>No</b> on the game-over screen, or by closing the game&rsquo;s window during a game or on the
  game-over screen.</p>
  <p>While you hold the <kbd>Z</kbd> key during a game, the game writes your <b>current score</b> to
  <code>highscore.dat</code> at once, even when it is lower than the best score. Holding <kbd>Z</kbd> at the
  start of a game, with 0 points, clears the high score for the next time, unless you beat the best score
  before you leave: that new best score is saved as you leave.</p>
</section>
"""
    return _page("How to play",
                 "Hear a letter, find it, shoot it. Here is everything you need to know.",
                 HELP_STYLE, body)


def licenses(espeak_version):
    return f"""# Where the assets come from

Everything in this folder is made by the generator in `tools/assets/` from
Debian's packages. It is the project's own work, under the same terms as the
rest of Quorvane, except for what the notes below say about the tools it used.

## Fonts

No font file is included. The fonts were used to draw pictures:

| Font | Used for | Licence |
|---|---|---|
| Noto Naskh Arabic Bold (Debian package fonts-noto-core), Copyright Google Inc. / Google LLC | the 27 letter pictures `graphics/1.png` to `graphics/27.png` and the letter on the Study button | SIL Open Font License, version 1.1 |
| Noto Sans Bold (Debian package fonts-noto-core), Copyright Google Inc. / Google LLC | the words on the buttons, `gameover.png`, `again.png` and the "+1" of `1up.png` | SIL Open Font License, version 1.1 |

The SIL Open Font License 1.1 covers the font software itself and places no
restriction on pictures drawn with it.

The two documents name these fonts (and other common Arabic fonts) for the
browser to use where they are installed; they include no font.

## Voice

The letter sounds `sounds/1.ogg` to `sounds/27.ogg` are spoken by espeak-ng
(Debian package espeak-ng, version {espeak_version}) with its own Arabic voice
`{sounds.VOICE}` and the Arabic rules and phoneme data of espeak-ng-data. espeak-ng
and its voice data are licensed under the GNU General Public License,
version 3 or later (Copyright Jonathan Duddington, Reece H. Dunn and the
espeak-ng contributors). Neither the program nor its data is included here:
the sounds are its output, trimmed, levelled and encoded as Ogg Vorbis by the
generator (oggenc from vorbis-tools).

## The project's own

- `graphics/background.png`, `targeter.png`, the button pictures,
  `missile.png`, `1up.png` and `bomb.png`: drawn by the generator (Python
  Imaging Library), no outside artwork.
- `sounds/boom.wav` and `sounds/wrong.wav`: synthesised by sox from tones
  and noise.
- `Learn_the_letters.html`, `help.html`, `highscore.dat` and this file.
"""

