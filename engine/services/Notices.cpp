/*
 * Keeps timed messages in the order they were added; show drops expired ones before adding, while
 * shown only filters.
 */
#include "engine/services/Notices.h"

#include <algorithm>
#include <utility>

namespace engine {

void Notices::show(std::string text, double now) {
    notices_.erase(std::remove_if(notices_.begin(), notices_.end(), [now](const Notice& n) { return now - n.shownAt >= shownSeconds; }),
                   notices_.end());
    notices_.push_back({std::move(text), now});
}

std::vector<Notices::Notice> Notices::shown(double now) const {
    std::vector<Notice> result;
    for (const Notice& n : notices_) {
        // The end is exclusive: a notice from 10 shows at 17.9, not at 18.
        if (now >= n.shownAt && now - n.shownAt < shownSeconds) result.push_back(n);
    }
    return result;
}

}  // namespace engine
