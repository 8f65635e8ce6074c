#pragma once
// The environment table (asset data).

#include <vector>

#include "collections/Environment.h"

namespace pp {

class Environments {
  public:
    std::vector<EnvironmentInfo> environments;

    // The first record for `environment`; an empty record when there is none.
    EnvironmentInfo GetEnvironment(Environment environment) const;
    // The records flagged unlockable, in table order.
    std::vector<EnvironmentInfo> UnLockableEnvironments() const;
};

}  // namespace pp
