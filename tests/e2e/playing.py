"""Playing the real program like a player: starting a game, finding the
falling letters in screenshots, shooting one, reading the HUD's texts."""

import os
import subprocess
import time

import harness

# Letters fall 3 pixels a pass, 20 passes a second, until the score reaches 10.
FALL_PER_SECOND = 60

GLYPHS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform",
                      "common", "font_glyphs.inc")


def glyph_rows(character):
    """The 16 rows of the built-in font's glyph, bit 7 the leftmost pixel."""
    with open(GLYPHS) as font:
        for line in font:
            if line.rstrip().endswith(f"// {ord(character)} '{character}'"):
                return [int(value, 16) for value in line.split("}")[0].strip("{ ").split(",")]
    raise KeyError(character)


def text_shown(picture, text, x, y):
    """Whether every pixel of text's glyphs at (x, y) is white."""
    for index, character in enumerate(text):
        for row, bits in enumerate(glyph_rows(character)):
            for column in range(8):
                if bits & (0x80 >> column) and \
                        picture.pixel(x + index * 8 + column, y + row) != (255, 255, 255):
                    return False
    return True


def letter_pixels(picture, slot):
    """The pixels of the falling letter in a slot's column below the HUD: the
    letters are bright and coloured, the night sky dark and its stars grey."""
    left = 100 + 100 * slot
    found = []
    for y in range(20, 560):
        for x in range(left, left + 80):
            red, green, blue = picture.pixel(x, y)
            if red + green + blue > 300 and max(red, green, blue) - min(red, green, blue) > 60:
                found.append((x, y))
    return found


class PlayTest(harness.ProgramTest):
    """Each test with its own copy of the program, knowing the first question's
    slot and the slot a correct hit on it asks next."""

    def setUp(self):
        self.folder = self.copy_program()
        command = harness.program_command(os.environ["QUORVANE_FIRST_QUESTION"], self.folder)
        asked = subprocess.run(command, check=True, capture_output=True, text=True).stdout.split()
        self.asked_slot = int(asked[0])
        self.asked_after_a_hit = int(asked[2])

    def start_playing(self):
        run = harness.Run(self.folder, self.server, {"ALSOFT_DRIVERS": "null"})
        self.addCleanup(run.__exit__, None, None, None)
        window = run.window()
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        window.focus()
        window.click(300, 48)  # the start button
        window.move_mouse(40, 580)  # the crosshair out of the letters' way
        return run, window

    def letter_in_sight(self, window, slot):
        """The pixels of a slot's letter once it has come down into sight,
        and the time just before the screenshot they were found in."""
        def in_sight():
            taken = time.monotonic()
            pixels = letter_pixels(window.screenshot(), slot)
            if len(pixels) > 200 and min(y for _, y in pixels) > 60:
                return pixels, taken
            return None
        return harness.wait_for(in_sight, 10, f"the letter of slot {slot} in sight")

    def shoot_letter(self, window, slot):
        """Aims the explosion at the stroke pixel nearest the letter's middle,
        moved down by the letter's fall since the screenshot: looking for the
        letter takes a while on a busy machine."""
        pixels, taken = self.letter_in_sight(window, slot)
        middle_x = sum(x for x, _ in pixels) / len(pixels)
        middle_y = sum(y for _, y in pixels) / len(pixels)
        x, y = min(pixels, key=lambda p: (p[0] - middle_x) ** 2 + (p[1] - middle_y) ** 2)
        # The click itself takes a pass or so more.
        fall = FALL_PER_SECOND * (time.monotonic() - taken + 0.08)
        window.click(x, y + round(fall))
        # The shot goes where the pointer is at the pass after the press.
        time.sleep(0.1)
        window.move_mouse(40, 580)

    def wait_for_text(self, window, text, x, y, timeout=5):
        return window.wait_for_picture(lambda s: text_shown(s, text, x, y), timeout=timeout,
                                       what=f'"{text}" at ({x}, {y})')
