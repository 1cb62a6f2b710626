// The requests that read the photo page's settings, and a list of service
// requests framed by the way into and out of service mode. Shared by the
// photo page's engine and window tests.
#pragma once

#include <string>
#include <vector>

namespace photo_read_out {

using Requests = std::vector<std::string>;

inline const Requests PAGE_READ_OUT{"AT/K\r",    "ATS400?\r", "ATS400>\r", "ATS401?\r", "ATS401>\r",
                                    "ATS402?\r", "ATS402>\r", "ATS404?\r", "ATS404>\r"};

inline Requests Framed(const Requests& inner)
{
    Requests all{"+++"};
    all.insert(all.end(), inner.begin(), inner.end());
    all.push_back("ATO\r");
    return all;
}

}  // namespace photo_read_out
