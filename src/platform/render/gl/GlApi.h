#pragma once
// The one place the GL function loader is included; every GL call stays in this folder.

#include <epoxy/gl.h>
