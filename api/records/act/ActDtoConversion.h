#pragma once

#include "api/records/act/ActCreateDto.h"

namespace brantel::api {

class ActDto;

// A loaded act as an editable create request: the plain fields both records share and a copy of
// the additional e-mail list. The id, the display names and the address and contacts are not
// carried; an update takes the id from the act itself.
ActCreateDtoBuilder toActCreateDto(const ActDto &act);

} // namespace brantel::api
