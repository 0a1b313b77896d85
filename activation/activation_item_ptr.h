#pragma once
// The owner of an item on its way to a JavaScript thread (activation_item.h),
// for what queues items without reading them.
#include <memory>

namespace bramlith {

class ActivationItem;
struct ActivationItemDeleter {
  void operator()(ActivationItem* item) const;
};
using ActivationItemPtr = std::unique_ptr<ActivationItem, ActivationItemDeleter>;

}  // namespace bramlith
