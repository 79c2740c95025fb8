// The operations the game calls, and nothing else: window and frame, images,
// text, sound, polled input, timer, files, random numbers, the document
// opener, lists and the program end. Every backend implements exactly this
// list; the game includes no other header of the platform or of a library.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

struct Image;
struct Sound;
struct Timer;
struct Stream;

// Handles keep what they refer to loaded; an empty handle is "no object"
// (a file that failed to load): it draws and collides as nothing, plays as
// silence, reads as 0 and writes nowhere.
using TImage = std::shared_ptr<const Image>;
using TSound = std::shared_ptr<const Sound>;
using TTimer = std::shared_ptr<Timer>;
using TStream = std::shared_ptr<Stream>;

// Appending at the end (push_back) and walking in order of appending.
template <class T>
using TList = std::list<T>;

// The game's main program. The platform calls it once, after making the
// program's own folder the working directory; when it returns the program
// ends with status 0.
void GameMain();

// Sound output. Only the Linux build selects OpenAL; results are not used.
int EnableOpenALAudio();
int SetAudioDriver(const std::string& name);  // "OpenAL Default": the default device

// Window and frame.
void AppTitle(const std::string& title);  // before Graphics: the window's title
int Graphics(int width, int height, int depth, int hertz, int flags);  // windowed when depth 0
void Cls();                                // back buffer to black
void Flip(int sync);                       // -1: show, paced in software at the Graphics rate
void HideMouse();                          // no system pointer over the window

// Images. Flags -1: masked and filtered. In an image without alpha of its
// own, pure black is transparent. A pixel with alpha below one half is
// never drawn and never collides; the others are drawn opaque.
TImage LoadImage(const std::string& path, int flags);
TImage LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                     int cellCount, int flags);
void DrawImage(const TImage& image, int x, int y, int frame);  // top-left corner at (x, y)
bool ImagesCollide(const TImage& a, int ax, int ay, int aframe, const TImage& b, int bx, int by,
                   int bframe);

// Text in the built-in 8x16 fixed-width font, in white, top-left at (x, y).
void DrawText(const std::string& text, int x, int y);

// Sound: WAV or Ogg Vorbis. Every PlaySound plays the whole sound once on a
// channel of its own; sounds overlap. Returns the channel number.
TSound LoadSound(const std::string& path, int flags);
int PlaySound(const TSound& sound);

// Polled input. MouseHit counts presses (a change to down) since its last
// query of that button and resets the count; 1 is the left button. Once it
// has counted a press, MouseX and MouseY give where the latest of them was
// made until the next WaitTimer or Flip, so the press acts there. KeyDown
// is the key's state; key codes are the upper-case letters' and digits'
// character codes (90 is Z). AppTerminate is true once per close request.
int MouseX();
int MouseY();
int MouseHit(int button);
int KeyDown(int key);
bool AppTerminate();

// Timer: the n-th tick is due n * (1000 / hertz) ms after creation. WaitTimer
// returns once a tick has come since the previous wait, at once when one
// already has; missed ticks are not made up. Returns the ticks taken.
TTimer CreateTimer(int hertz);
int WaitTimer(const TTimer& timer);

// Files. ReadFile opens for reading; OpenFile opens an existing file for
// reading and writing, never creating or truncating it; NewFile makes a
// file that is not there yet, and gives nothing when one is. Shorts are unsigned
// 16-bit little-endian; WriteShort writes the low 16 bits. A file that cannot
// be written (other than OpenFile finding none, or NewFile finding one) is
// named in one line on stderr, once per file, the first time a write fails.
TStream ReadFile(const std::string& path);
TStream OpenFile(const std::string& path, int readable, int writeable);
TStream NewFile(const std::string& path);  // a new file to write; never replaces one
int ReadShort(const TStream& stream);
void WriteShort(const TStream& stream, int value);
void CloseFile(const TStream& stream);

// A file the game loads, as it loads it: an image whole (LoadImage), an
// image cut into cells (LoadAnimImage with these cells), or a sound.
struct GameFile {
  enum class Kind { kImage, kCells, kSound };
  Kind kind = Kind::kImage;
  std::string path;
  int cellWidth = 0;  // kCells only
  int cellHeight = 0;
  int firstCell = 0;
  int cellCount = 0;
};

// The start-up check, in two steps around the opening of the window, so that
// a game that starts never meets a file it cannot use. GameFilesUsable judges
// every file at once from its kind and headers; when one fails it names each
// one at fault on stderr and gives false. Otherwise it gives true, and every
// file is loaded in full, as listed, on worker threads that begin with the
// next load (after the window has opened) or with GameFilesLoaded.
// GameFilesLoaded waits for that loading and gives false, with the same
// lines, when a file's data does not decode or an image is too small for its
// cells. A load of a listed file gets what the check loaded, once it is
// there. The reason in a
// line starts with one of: missing, a folder, not a plain file, not
// readable, not a PNG image, too large, too small, cut short, damaged, not a
// sound the game plays.
bool GameFilesUsable(const std::vector<GameFile>& files);
bool GameFilesLoaded();

// A uniform real in [min, max). The generator starts from the same state in
// every run and is never reseeded.
double Rnd(double min, double max);

// Hands a web address, or a local document as a file address with its full
// path, to the desktop's document opener as one argument, without a shell,
// and returns without waiting for it to open.
int OpenURL(const std::string& url);

// Ends the program at once from anywhere; the window closes as it ends.
[[noreturn]] void End(int status = 0);
