/*
 * Turns the SVG files of one folder into SDL textures, held per sprite name in a ladder of
 * doubling sizes called buckets. look() serves drawing: it returns the fitting texture, or a near
 * one while a worker thread prepares the right size, and warm() makes sizes ahead of time. Pixels
 * come from the disk cache when a valid entry exists and are rasterised otherwise. The worker
 * handles pixels alone; takeFinished() turns them into textures on the calling thread. The job
 * lists, the busy count and the stop flag are shared between the threads under mutex_, while
 * sprites_ stays with the callers.
 */
#include "engine/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/content/Content.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Browsers without shared memory have no threads: there, background work is done on the spot.
#ifdef __EMSCRIPTEN__
constexpr bool hasThreads = false;
#else
constexpr bool hasThreads = true;
#endif

constexpr std::uint64_t pixelsSeed = 2;  // bump when rasterising changes, so old pictures miss
constexpr int flatTolerance = 2;         // per channel, for the rounding at a rasterised edge
constexpr int warmedFromDisk = 256;      // the largest of a sprite's kept sizes read while warming

// "soldier" or "ui/button": plain words, so a name never reaches outside the sprite folder.
bool isValidSpriteName(std::string_view name) {
    // Each piece between slashes is tested by itself: "ui/button" is checked as "ui" and then
    // "button", and one bad piece refuses the whole name.
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find('/', start);
        if (!Content::isValidName(name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// Whether the <svg> element itself carries data-soft="true".
bool marksItselfSoft(const std::vector<std::uint8_t>& svg) {
    const std::string_view text(reinterpret_cast<const char*>(svg.data()), svg.size());
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    // The search ends at the tag's closing bracket, so the mark on a child element does not count.
    const std::size_t close = text.find('>', open);
    return text.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open).find("data-soft=\"true\"") !=
           std::string_view::npos;
}

// Fits the picture into the square, keeping its proportions; RGBA bytes. False when it is no picture.
bool rasteriseSvg(const std::vector<std::uint8_t>& svg, int bucket, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    // The stream reads straight from svg's memory without copying it, so svg must stay alive until
    // the stream is closed.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source) return false;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(source, bucket, bucket);
    SDL_RWclose(source);
    if (!loaded) return false;
    // RGBA32 means the bytes lie as red, green, blue, alpha on either byte order, which the disk
    // format and the checks on single channels below rely on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Copied row by row, because a surface's pitch may be wider than its width times 4, while the
    // buffer is packed without gaps.
    for (int y = 0; y < height; ++y) {
        std::memcpy(
            rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
            static_cast<std::size_t>(width) * 4);
    }
    SDL_FreeSurface(surface);
    return width > 0 && height > 0;
}

// Width and height, then the rows, for the disk cache.
std::vector<std::uint8_t> encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Sized at once: GCC 12 at -O3 falsely flags an insert after the header under -Warray-bounds.
    std::vector<std::uint8_t> bytes(8 + rgba.size());
    // Lowest byte first, whatever the machine's own order: a width of 300 is stored as 44, 1, 0,
    // 0. decode() reads it back the same way.
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
        bytes[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
    }
    std::copy(rgba.begin(), rgba.end(), bytes.begin() + 8);
    return bytes;
}

// Refuses a damaged or foreign entry, upon which the callers rasterise instead. The outputs are
// written only once the checks have passed.
bool decode(const std::vector<std::uint8_t>& bytes, int bucket, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (bytes.size() < 8) return false;
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    for (int i = 0; i < 4; ++i) {
        w |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
        h |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(4 + i)]) << (8 * i);
    }
    const auto limit = static_cast<std::uint32_t>(bucket);
    // The sides are held to the bucket before the size is computed from them, so a corrupt header
    // cannot ask for a huge picture. A picture of 64 by 32 must be exactly 8 + 8192 = 8200 bytes
    // long.
    if (w == 0 || h == 0 || w > limit || h > limit || bytes.size() != 8 + static_cast<std::size_t>(w) * h * 4) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    rgba.assign(bytes.begin() + 8, bytes.end());
    return true;
}

// The one colour of a picture that is that colour all over.
std::optional<Color> evenColour(const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() < 4) return std::nullopt;
    // Every byte is compared with the same channel of the first pixel, alpha included, not with
    // its neighbour, so a slow gradient cannot creep through. Against a first value of 200, 202
    // still passes and 203 does not.
    for (std::size_t i = 4; i < rgba.size(); ++i) {
        if (std::abs(static_cast<int>(rgba[i]) - static_cast<int>(rgba[i % 4])) > flatTolerance) return std::nullopt;
    }
    return Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

bool isOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::filesystem::path folder, DiskCache diskCache)
    : renderer_(renderer), folder_(std::move(folder)), diskCache_(std::move(diskCache)) {}

// The flag is set under the mutex so that the worker cannot miss it between its test and its wait.
// A job already running is finished first, and those still queued are dropped. The renderer must
// still exist here, since destroying an SDL renderer takes its textures with it.
SdlSpriteCache::~SdlSpriteCache() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    for (auto& [name, sprite] : sprites_) {
        for (auto& [bucket, look] : sprite.byBucket) SDL_DestroyTexture(look.texture);
    }
}

// Rounds up, so a picture is normally shrunk, not stretched, when drawn. Where the ladder has 64
// and 128, a request for 100 gets 128 and one for exactly 64 stays at 64. Requests beyond the
// largest bucket get the top of the ladder.
int SdlSpriteCache::bucketFor(float pixels) {
    int bucket = smallestBucket;
    while (bucket < largestBucket && static_cast<float>(bucket) < pixels) bucket *= 2;
    return bucket;
}

// A soft sprite makes do with a quarter of the resolution: drawn at 400 pixels, it gets the bucket
// for 100.
int SdlSpriteCache::softBucketFor(float pixels) { return std::min(bucketFor(pixels / 4), softLargestBucket); }

// Built from the file's content, not its name, so an edited file gets fresh pictures and two names
// with equal content share theirs. listDiskCache() takes this format apart again, so the two must
// change together.
std::string SdlSpriteCache::keyOf(const Sprite& sprite, int bucket) const {
    return "sprite-" + DiskCache::hex(sprite.hash) + "-" + std::to_string(bucket);
}

// Finds the sprite or loads it on first use. A failed sprite is stored as well, marked broken, so
// its file is not read and its error not logged again at every draw.
std::pair<const std::string, SdlSpriteCache::Sprite>& SdlSpriteCache::entry(std::string_view name) {
    auto found = sprites_.find(name);
    if (found != sprites_.end()) return *found;
    found = sprites_.emplace(std::string(name), Sprite{}).first;
    Sprite& sprite = found->second;
    sprite.broken = !readFile(found->first, sprite);
    // Its smallest picture tells whether it is one even colour.
    if (!sprite.broken) make(sprite, smallestBucket);
    return *found;
}

bool SdlSpriteCache::readFile(const std::string& name, Sprite& sprite) {
    // The name is checked before it becomes part of a path.
    if (!isValidSpriteName(name)) {
        Log::error("sprite '" + name + "': not a valid sprite name (plain words joined by '/')");
        return false;
    }
    const std::filesystem::path file = folder_ / (name + ".svg");
    sprite.file = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error(sprite.file + ": cannot read the sprite");
        return false;
    }
    auto svg = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The seed goes into the hash, and through it into the disk keys.
    sprite.hash = DiskCache::hash(*svg, pixelsSeed);
    sprite.soft = marksItselfSoft(*svg);
    sprite.svg = std::move(svg);
    return true;
}

SdlSpriteCache::Look SdlSpriteCache::look(std::string_view name, float pixels) {
    // Taken in first, so that a size finished since the last call is already found by this one.
    takeFinished();
    // Has to be asked before entry(), which adds the name.
    const bool firstSight = !sprites_.contains(name);
    auto& [key, sprite] = entry(name);
    if (sprite.broken) return {};
    // One even colour looks the same at any size, so the first texture serves for all of them.
    if (sprite.flat) return sprite.byBucket.begin()->second;
    const int bucket = bucketOf(sprite, pixels);
    if (auto t = sprite.byBucket.find(bucket); t != sprite.byBucket.end()) return t->second;
    // On first sight there is normally just the smallest picture, made by entry(), which would
    // look blurred when stretched. The right size is therefore made at once, at the cost of a
    // wait. Later changes of size show the nearest picture until the new one is ready.
    if (const Look near = nearest(sprite, bucket); near.texture && !firstSight) {
        startInBackground(key, sprite, bucket);
        return near;
    }
    return make(sprite, bucket);
}

void SdlSpriteCache::warm(std::string_view name, float pixels) {
    Sprite& sprite = entry(name).second;
    if (sprite.broken || sprite.flat) return;
    listDiskCache();
    std::set<int> buckets = {bucketOf(sprite, pixels)};
    // Small ones are cheap to read: every one kept, for the UI's many sizes. Larger ones come from the disk when first drawn.
    if (auto kept = onDisk_.find(sprite.hash); kept != onDisk_.end())
        buckets.insert(kept->second.begin(), kept->second.upper_bound(warmedFromDisk));
    // The sizes were copied into a set of their own, because make() can add to onDisk_ during the
    // loop. With 64, 256 and 512 kept on disk, 64 and 256 join the requested size. A failed make()
    // marks the sprite broken, so the rest are not tried.
    for (int bucket : buckets) {
        if (!sprite.byBucket.contains(bucket) && !make(sprite, bucket).texture) return;
    }
}

// Reads the folder once; sizes added later are entered in onDisk_ by make() and takeFinished(). An
// error from the file system ends the listing instead of throwing, and what was found until then
// is kept.
void SdlSpriteCache::listDiskCache() {
    if (diskListed_) return;
    diskListed_ = true;
    if (!diskCache_.enabled()) return;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(diskCache_.folder(), ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        // sprite-<hash>-<bucket>.bin
        const std::string file = it->path().filename().string();
        // The shortest name that can be split has 7 characters of prefix, 16 hash digits, a dash
        // and one digit.
        if (file.rfind("sprite-", 0) != 0 || it->path().extension() != ".bin" || file.size() < 7 + 16 + 2) continue;
        const std::uint64_t hash = std::strtoull(file.substr(7, 16).c_str(), nullptr, 16);
        // atoi stops at the dot, so "128.bin" gives 128. Text without a number gives 0, which the
        // range test below turns away.
        const int bucket = std::atoi(file.c_str() + 7 + 16 + 1);
        if (bucket >= smallestBucket && bucket <= largestBucket) onDisk_[hash].insert(bucket);
    }
}

// Makes one size while the caller waits, from the disk cache if the entry decodes, else from the
// SVG. Failure marks the sprite broken, which stops look() and warm() from trying it again.
SdlSpriteCache::Look SdlSpriteCache::make(Sprite& sprite, int bucket) {
    const std::string key = keyOf(sprite, bucket);
    Pixels pixels;
    bool ready = false;
    if (auto bytes = diskCache_.read(key)) ready = decode(*bytes, bucket, pixels.width, pixels.height, pixels.rgba);
    if (!ready) {
        if (!rasteriseSvg(*sprite.svg, bucket, pixels.width, pixels.height, pixels.rgba)) {
            Log::error(sprite.file + ": not a usable SVG picture: " + IMG_GetError());
            sprite.broken = true;
            return {};
        }
        ++rasterised_;
        // A failed write costs just the saving on a later run; the picture in memory is still
        // used.
        if (diskCache_.enabled() && !diskCache_.write(key, encode(pixels.width, pixels.height, pixels.rgba))) {
            Log::warning(sprite.file + ": its picture cannot be kept in " + diskCache_.folder().string());
        }
        onDisk_[sprite.hash].insert(bucket);
    }
    // Judged on the smallest picture alone, which entry() makes first, so look() and warm()
    // already know the answer when they choose a size.
    if (bucket == smallestBucket) sprite.flat = evenColour(pixels.rgba);
    Look look = upload(sprite, pixels);
    if (!look.texture) {
        sprite.broken = true;
        return {};
    }
    look.flat = sprite.flat;
    sprite.byBucket[bucket] = look;
    return look;
}

SdlSpriteCache::Look SdlSpriteCache::upload(const Sprite& sprite, const Pixels& pixels) {
    const bool opaque = isOpaque(pixels.rgba);
    // The surface borrows the pixel buffer and is just read from, hence the const_cast. Creating
    // the texture copies the pixels, so both surfaces can be freed right after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height,
                                                              32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    // An opaque picture without its alpha: in the window's own format SDL's
    // software renderer copies it with a plain stretch, not pixel by pixel.
    SDL_Surface* kept = surface && opaque ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    // If the conversion without alpha failed, the original surface is used.
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, kept ? kept : surface) : nullptr;
    if (kept) SDL_FreeSurface(kept);
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        Log::error(sprite.file + ": cannot make a texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, std::nullopt, opaque};
}

// For a bucket the sprite does not have yet. With 64 and 512 at hand, a request for 128 gets 512,
// and one for 1024 also gets 512. Without a single picture the result has a null texture, which
// look() tests for.
SdlSpriteCache::Look SdlSpriteCache::nearest(const Sprite& sprite, int bucket) const {
    // The next larger one draws sharpest; else the largest below.
    if (auto above = sprite.byBucket.upper_bound(bucket); above != sprite.byBucket.end()) return above->second;
    return sprite.byBucket.empty() ? Look{} : sprite.byBucket.rbegin()->second;
}

void SdlSpriteCache::startInBackground(const std::string& name, Sprite& sprite, int bucket) {
    // look() comes here at every draw until the size is ready, so a size already under way must
    // not be queued twice.
    if (!sprite.pending.insert(bucket).second) return;
    // The job carries its own name, key and share of the SVG data, so the worker has no need to
    // touch sprites_.
    Job job{name, bucket, sprite.svg, keyOf(sprite, bucket), {}};
    if (!hasThreads) {
        sprite.pending.erase(bucket);
        make(sprite, bucket);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
        // Counts jobs from queueing until they are done, not just those waiting, which is what
        // finishBackgroundWork() needs.
        ++busy_;
    }
    // The thread starts with the first job, so a run that never needs another size in the
    // background has none.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

// Holds the lock except while a job is being worked on, so the drawing thread is not held up by a
// slow rasterisation. Jobs are taken oldest first, and a stop takes precedence over jobs still
// queued.
void SdlSpriteCache::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        Job job = std::move(queued_.front());
        queued_.erase(queued_.begin());
        lock.unlock();
        // A failed rasterisation or write leaves the sprite on its nearest bucket; the log is the main thread's.
        const auto kept = diskCache_.read(job.key);
        if (!kept || !decode(*kept, job.bucket, job.pixels.width, job.pixels.height, job.pixels.rgba)) {
            if (rasteriseSvg(*job.svg, job.bucket, job.pixels.width, job.pixels.height, job.pixels.rgba)) {
                job.rasterised = true;
                diskCache_.write(job.key, encode(job.pixels.width, job.pixels.height, job.pixels.rgba));
            }
        }
        lock.lock();
        // The job is handed over before the count drops, under one lock, so whoever sees busy_ at
        // 0 also finds the results in finished_.
        finished_.push_back(std::move(job));
        --busy_;
        idle_.notify_all();
    }
}

// The list is swapped out under the lock and handled after it is released, so the worker does not
// wait for texture uploads. Those belong here and not in work(), because SDL's renderer is not
// meant to be used from several threads.
void SdlSpriteCache::takeFinished() {
    std::vector<Job> done;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        done.swap(finished_);
    }
    for (Job& job : done) {
        auto found = sprites_.find(job.name);
        if (found == sprites_.end()) continue;
        Sprite& sprite = found->second;
        // Cleared for a failed job too, whose pixels are empty, so a later look() may queue that
        // size again.
        sprite.pending.erase(job.bucket);
        if (job.pixels.rgba.empty()) continue;
        if (job.rasterised) ++rasterised_;
        onDisk_[sprite.hash].insert(job.bucket);
        if (const Look look = upload(sprite, job.pixels); look.texture) sprite.byBucket[job.bucket] = look;
    }
}

void SdlSpriteCache::finishBackgroundWork() {
    {
        std::unique_lock lock(mutex_);
        // With no background job outstanding this returns at once. The lock ends with the block
        // because takeFinished() locks the same mutex itself.
        idle_.wait(lock, [this] { return busy_ == 0; });
    }
    takeFinished();
}

}  // namespace engine
