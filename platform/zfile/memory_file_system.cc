/*
 * Keeps each file as a node shared by the name map and the writers open on it. Removing, replacing
 * or renaming therefore only changes the map, while an open writer goes on appending to its own
 * node. Names are normalised before they are looked up, and one mutex guards the maps, the
 * counters and the bytes of the nodes. The helpers ending in Locked expect that mutex to be held
 * and the name to be normalised already. The clock is a counter raised by each create, write and
 * put, not a time of day.
 */
#include "zfile/memory_file_system.h"

#include <cerrno>
#include <filesystem>

namespace zfile {

// Once a node is in the map or open, its fields are touched only under the file system's mutex.
// The identity goes with the node through a rename, while a replacement gets a new one.
struct MemoryFileSystem::Node {
  std::string bytes;
  int64_t modified = 0;
  uint64_t identity = 0;
};

// Counted in openFiles_ from create() until its first close; a null owner_ marks it as closed. The
// file system must outlive its open files, because the destructor closes through owner_.
class MemoryFileSystem::File : public WritableFile {
 public:
  File(MemoryFileSystem& owner, std::shared_ptr<Node> node)
      : owner_(&owner), node_(std::move(node)) {}
  ~File() override { close(); }

  int write(std::string_view bytes) override {
    if (owner_ == nullptr)
      return EBADF;
    std::lock_guard<std::mutex> lock(owner_->mutex_);
    node_->bytes.append(bytes);
    node_->modified = ++owner_->clock_;
    return 0;
  }
  int flush() override { return owner_ == nullptr ? EBADF : 0; }
  int close() override {
    if (owner_ == nullptr)
      return 0;
    std::lock_guard<std::mutex> lock(owner_->mutex_);
    --owner_->openFiles_;
    // The lock refers to the mutex itself, so owner_ can become null before the lock is released.
    owner_ = nullptr;
    return 0;
  }

 private:
  MemoryFileSystem* owner_;
  std::shared_ptr<Node> node_;
};

MemoryFileSystem::MemoryFileSystem() = default;
MemoryFileSystem::~MemoryFileSystem() = default;

// "out/" gives "out", while "/" keeps its slash because of the size test. "a/.." normalises to "."
// and so gives the empty name, which stands for the current folder.
std::string MemoryFileSystem::normalName(const std::string& name) {
  std::string normal = std::filesystem::path(name).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/')
    normal.pop_back();
  if (normal == ".")
    return "";
  return normal;
}

std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::findLocked(
    const std::string& normal) const {
  auto found = files_.find(normal);
  return found == files_.end() ? nullptr : found->second;
}

bool MemoryFileSystem::isFolderLocked(const std::string& normal) const {
  if (normal.empty() || normal == "/" || folders_.count(normal) != 0)
    return true;
  // The slash keeps "out" from matching "output/r". Names are sorted, so the first one not below
  // "out/" decides: if it does not start with "out/", no later one does.
  const std::string prefix = normal + "/";
  auto file = files_.lower_bound(prefix);
  if (file != files_.end() && file->first.compare(0, prefix.size(), prefix) == 0)
    return true;
  auto folder = folders_.lower_bound(prefix);
  return folder != folders_.end() && folder->compare(0, prefix.size(), prefix) == 0;
}

// A name without a slash lies in the current folder and passes. For "out/r.ztv" the parent "out"
// must be a folder; for "/r.ztv" the parent is "/".
int MemoryFileSystem::checkParentLocked(const std::string& normal) const {
  if (!requireFolders_)
    return 0;
  const std::size_t slash = normal.rfind('/');
  if (slash == std::string::npos)
    return 0;
  const std::string parent = slash == 0 ? "/" : normal.substr(0, slash);
  if (findLocked(parent) != nullptr)
    return ENOTDIR;
  if (isFolderLocked(parent))
    return 0;
  // The folders above the current one ("..", "../..") exist as on a disk.
  for (std::size_t at = 0; at < parent.size(); at += 3)
    if (parent.compare(at, 2, "..") != 0 || (at + 2 < parent.size() && parent[at + 2] != '/'))
      return ENOENT;
  return 0;
}

int MemoryFileSystem::create(const std::string& name, OpenMode mode,
                             std::unique_ptr<WritableFile>& file) {
  file.reset();
  const std::string normal = normalName(name);
  std::lock_guard<std::mutex> lock(mutex_);
  if (normal.empty() || isFolderLocked(normal))
    return EISDIR;
  if (int error = checkParentLocked(normal); error != 0)
    return error;
  std::shared_ptr<Node> node = findLocked(normal);
  // Appending to an existing file shares its node, so two writers on one name add to the same
  // bytes. A new node is made only for a new name or a replacement.
  if (node == nullptr || mode == OpenMode::kReplace) {
    // A replaced file that is open elsewhere keeps its old bytes there.
    node = std::make_shared<Node>();
    node->identity = nextIdentity_++;
    files_[normal] = node;
  }
  // Opening counts as a change, even when an appending writer then writes nothing.
  node->modified = ++clock_;
  ++openFiles_;
  file = std::make_unique<File>(*this, std::move(node));
  return 0;
}

int MemoryFileSystem::read(const std::string& name, std::string& contents) {
  contents.clear();
  const std::string normal = normalName(name);
  std::lock_guard<std::mutex> lock(mutex_);
  if (std::shared_ptr<Node> node = findLocked(normal)) {
    contents = node->bytes;
    return 0;
  }
  return isFolderLocked(normal) ? EISDIR : ENOENT;
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  const std::string source = normalName(from);
  const std::string target = normalName(to);
  std::lock_guard<std::mutex> lock(mutex_);
  std::shared_ptr<Node> node = findLocked(source);
  if (node == nullptr)
    return ENOENT;
  // A file may take the place of another file but not of a folder. A refused rename leaves the
  // source as it was, since nothing is changed before the checks pass.
  if (isFolderLocked(target))
    return EISDIR;
  if (int error = checkParentLocked(target); error != 0)
    return error;
  // Erasing before storing lets a file be renamed to its own name; the other order would lose it.
  // The local pointer keeps the node alive in between.
  files_.erase(source);
  files_[target] = std::move(node);
  return 0;
}

int MemoryFileSystem::remove(const std::string& name) {
  const std::string normal = normalName(name);
  std::lock_guard<std::mutex> lock(mutex_);
  if (files_.erase(normal) != 0)
    return 0;
  // Only folders named by addFolder have an entry to erase. One that exists merely because files
  // lie in it gives ENOENT.
  return folders_.erase(normal) != 0 ? 0 : ENOENT;
}

int MemoryFileSystem::status(const std::string& name, FileInfo& info) {
  info = FileInfo{};
  const std::string normal = normalName(name);
  std::lock_guard<std::mutex> lock(mutex_);
  if (std::shared_ptr<Node> node = findLocked(normal)) {
    info.size = node->bytes.size();
    info.modified = node->modified;
    info.identity = node->identity;
    return 0;
  }
  if (!isFolderLocked(normal))
    return ENOENT;
  // A folder keeps the defaults for the other fields: size, time and identity are 0.
  info.isDirectory = true;
  return 0;
}

int MemoryFileSystem::list(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  const std::string normal = normalName(folder);
  std::lock_guard<std::mutex> lock(mutex_);
  if (findLocked(normal) != nullptr)
    return ENOTDIR;
  if (!isFolderLocked(normal))
    return ENOENT;
  const std::string prefix = normal.empty() ? "" : normal == "/" ? "/" : normal + "/";
  // The set merges entries below the same subfolder: listing "out" with "out/a/x" and "out/a/y"
  // gives "a" once.
  std::set<std::string> found;
  auto collect = [&](const std::string& path) {
    // A path equal to the prefix is the listed folder itself, such as "/" named by addFolder, and
    // would give an empty name.
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
      return;
    const std::string rest = path.substr(prefix.size());
    found.insert(rest.substr(0, rest.find('/')));
  };
  for (const auto& [path, node] : files_)
    collect(path);
  for (const std::string& path : folders_)
    collect(path);
  names.assign(found.begin(), found.end());
  return 0;
}

// Takes no lock here, because create, write and close each take the mutex and it is not recursive.
// Another thread's write can thus come in between. The text is stored as given, with no line end
// added.
int MemoryFileSystem::appendLine(const std::string& name, std::string_view text) {
  std::unique_ptr<WritableFile> file;
  if (int error = create(name, OpenMode::kAppend, file); error != 0)
    return error;
  const int error = file->write(text);
  file->close();
  return error;
}

// Skips the folder checks of create() and stores a new node, so a writer open on the old file no
// longer affects this name.
void MemoryFileSystem::put(const std::string& name, std::string contents) {
  auto node = std::make_shared<Node>();
  node->bytes = std::move(contents);
  std::lock_guard<std::mutex> lock(mutex_);
  node->modified = ++clock_;
  node->identity = nextIdentity_++;
  files_[normalName(name)] = std::move(node);
}

std::optional<std::string> MemoryFileSystem::contents(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (std::shared_ptr<Node> node = findLocked(normalName(name)))
    return node->bytes;
  return std::nullopt;
}

void MemoryFileSystem::addFolder(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  folders_.insert(normalName(name));
}

void MemoryFileSystem::requireFolders(bool required) {
  std::lock_guard<std::mutex> lock(mutex_);
  requireFolders_ = required;
}

std::map<std::string, std::string> MemoryFileSystem::files() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::map<std::string, std::string> all;
  for (const auto& [path, node] : files_)
    all.emplace(path, node->bytes);
  return all;
}

int MemoryFileSystem::openFiles() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return openFiles_;
}

// The counters go on: open files still lower openFiles_ when they close, and new files get
// identities not used before.
void MemoryFileSystem::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  files_.clear();
  folders_.clear();
}

}  // namespace zfile
