// Loading images and sounds and testing images for overlap: the same for
// every backend, which adds only what it keeps beside the pixels and samples.
// The start-up check loads every game file in full, so that what it passes
// is what the game's loads get.
#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "image.h"
#include "load_once.h"
#include "platform.h"
#include "report.h"
#include "sound.h"

namespace {

LoadOnce<Image> images;
LoadOnce<Sound> sounds;

// One file cut two ways is two images.
std::string ImageKey(const GameFile& file) {
  if (file.kind != GameFile::Kind::kCells) return file.path;
  return file.path + "\ncells " + std::to_string(file.cellWidth) + " " +
         std::to_string(file.cellHeight) + " " + std::to_string(file.firstCell) + " " +
         std::to_string(file.cellCount);
}

// An image as the game's load of it makes it, on any thread; on failure
// nothing, and why.
TImage ImageOf(const GameFile& file, std::string& fault) {
  const RawPixels raw = DecodePng(file.path, fault);
  if (!fault.empty()) return nullptr;
  if (file.kind != GameFile::Kind::kCells) {
    return MakeImage(file.path, raw, raw.width, raw.height, 0, 1);
  }
  fault = CutFault(raw, file.cellWidth, file.cellHeight, file.firstCell, file.cellCount);
  if (!fault.empty()) return nullptr;
  return MakeImage(file.path, raw, file.cellWidth, file.cellHeight, file.firstCell,
                   file.cellCount);
}

// The start-up check's loading of every listed file: workers take the files
// in the list's order, so that those start-up needs first come first, and
// hand each image and sound to the loads through the caches. They begin
// with the first load after the check, or with the wait for them: the game
// opens its window before it loads, so they do not compete with the
// window's opening.
class CheckLoading {
 public:
  ~CheckLoading() { Stop(); }

  // Lists the files; the work waits for Begin.
  void Start(const std::vector<GameFile>& files) {
    Finish();
    for (const GameFile& file : files) jobs_.push_back(JobFor(file));
  }

  // Sets the workers going, unless they are already.
  void Begin() {
    if (!workers_.empty() || next_ >= jobs_.size()) return;
    const unsigned cores = std::thread::hardware_concurrency();
    const size_t count = std::min<size_t>(std::clamp(cores, 1u, kMostWorkers), jobs_.size());
    for (size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
  }

  // Waits for every file; then what failed, in the list's order, with why.
  std::vector<std::pair<std::string, std::string>> Finish() {
    Begin();
    Join();
    std::vector<std::pair<std::string, std::string>> failed;
    for (const Job& job : jobs_) {
      if (!job.fault.empty()) failed.emplace_back(job.path, job.fault);
    }
    jobs_.clear();
    next_ = 0;
    return failed;
  }

  void Stop() {
    stopping_ = true;
    Join();
    jobs_.clear();  // a handle never loaded can no longer be asked for
    next_ = 0;
    stopping_ = false;
  }

 private:
  // Enough to have the whole set decoded while start-up loads and the menu
  // waits for its first tick.
  static constexpr unsigned kMostWorkers = 4;

  struct Job {
    std::string path;
    std::function<std::string()> load;  // hands the file's handle on; gives the fault
    std::string fault;
  };

  template <class T>
  static Job Promising(LoadOnce<T>& cache, const std::string& key, const std::string& path,
                       std::function<std::shared_ptr<const T>(std::string&)> load) {
    auto handle = std::make_shared<std::promise<std::shared_ptr<const T>>>();
    cache.Expect(key, handle->get_future().share());
    return {path, [handle, load = std::move(load)] {
              std::string fault;
              handle->set_value(load(fault));
              return fault;
            }, ""};
  }

  static Job JobFor(const GameFile& file) {
    if (file.kind == GameFile::Kind::kSound) {
      return Promising<Sound>(sounds, file.path, file.path,
                              [path = file.path](std::string& fault) {
                                return std::shared_ptr<const Sound>(DecodeSound(path, fault));
                              });
    }
    return Promising<Image>(images, ImageKey(file), file.path,
                            [file](std::string& fault) { return ImageOf(file, fault); });
  }

  void Work() {
    for (size_t i = 0; !stopping_ && (i = next_++) < jobs_.size();) jobs_[i].fault = jobs_[i].load();
    ReleaseDecoderThreadState();
  }

  void Join() {
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

  std::vector<Job> jobs_;
  std::vector<std::thread> workers_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stopping_{false};
};

CheckLoading checkLoading;

TImage LoadImageFile(const GameFile& file) {
  checkLoading.Begin();
  return images.Get(ImageKey(file), [&] {
    std::string fault;
    TImage image = ImageOf(file, fault);
    if (image == nullptr) Report("cannot load the image " + file.path + ": " + fault);
    return image;
  });
}

}  // namespace

void ForgetLoadedFiles() {
  checkLoading.Stop();
  images.Forget();
  sounds.Forget();
}

void StopLoadingGameFiles() { checkLoading.Stop(); }

TImage LoadImage(const std::string& path, int) {
  return LoadImageFile({GameFile::Kind::kImage, path});
}

TImage LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                     int cellCount, int) {
  return LoadImageFile({GameFile::Kind::kCells, path, cellWidth, cellHeight, firstCell, cellCount});
}

bool ImagesCollide(const TImage& a, int ax, int ay, int aframe, const TImage& b, int bx, int by,
                   int bframe) {
  return PixelsOverlap(a.get(), ax, ay, aframe, b.get(), bx, by, bframe);
}

TSound LoadSound(const std::string& path, int) {
  checkLoading.Begin();
  return sounds.Get(path, [&] {
    std::string fault;
    TSound sound = DecodeSound(path, fault);
    if (sound == nullptr) Report("cannot load the sound " + path + ": " + fault);
    return sound;
  });
}

bool GameFilesUsable(const std::vector<GameFile>& files) {
  bool usable = true;
  for (const GameFile& file : files) {
    const std::string why =
        file.kind == GameFile::Kind::kSound ? SoundFault(file.path) : PngFault(file.path);
    if (why.empty()) continue;
    Report("game file " + file.path + ": " + why);
    usable = false;
  }
  if (usable) checkLoading.Start(files);
  return usable;
}

bool GameFilesLoaded() {
  bool loaded = true;
  for (const auto& [path, why] : checkLoading.Finish()) {
    Report("game file " + path + ": " + why);
    loaded = false;
  }
  return loaded;
}
