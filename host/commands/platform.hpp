// What the commands need of the operating system.
#pragma once

namespace kavio {

class Platform {
public:
    virtual ~Platform() = default;
};

}  // namespace kavio
