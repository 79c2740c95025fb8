// Every file is decoded once per run and shared: the same handle for every
// load of the same file with the same cutting, and a failure is reported once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

template <class T>
class LoadOnce {
 public:
  std::shared_ptr<const T> Get(const std::string& key,
                               const std::function<std::shared_ptr<const T>()>& load) {
    auto found = loaded_.find(key);
    if (found != loaded_.end()) return found->second;
    return loaded_[key] = load();
  }
  void Forget() { loaded_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const T>> loaded_;
};

// LoadImage, LoadAnimImage and LoadSound keep what they decode for the run;
// this forgets it all, as a new run starts with nothing loaded.
void ForgetLoadedFiles();
