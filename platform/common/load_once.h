// Every file is decoded once per run and shared: the same handle for every
// load of the same file with the same cutting, and a failure is reported once.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>

template <class T>
class LoadOnce {
 public:
  using Handle = std::shared_ptr<const T>;

  // The handle loaded for key. The first time, load runs on the caller's
  // thread, unless the key was promised by Expect: then the handle comes
  // from there, once it is ready.
  Handle Get(const std::string& key, const std::function<Handle()>& load) {
    auto found = loaded_.find(key);
    if (found == loaded_.end()) {
      std::promise<Handle> now;
      now.set_value(load());
      found = loaded_.emplace(key, now.get_future().share()).first;
    }
    return found->second.get();
  }

  // The handle for key is being loaded elsewhere and comes through coming.
  void Expect(const std::string& key, std::shared_future<Handle> coming) {
    loaded_[key] = std::move(coming);
  }

  void Forget() { loaded_.clear(); }

 private:
  std::map<std::string, std::shared_future<Handle>> loaded_;
};

// LoadImage, LoadAnimImage and LoadSound keep what they decode for the run;
// this forgets it all, as a new run starts with nothing loaded, after the
// start-up check's loading has stopped.
void ForgetLoadedFiles();

// Lets the start-up check's workers finish the file each is on, takes them
// no further and waits for them: before the program ends, since they use
// libraries that the end shuts down.
void StopLoadingGameFiles();
