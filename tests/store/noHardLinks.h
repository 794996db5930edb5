#pragma once

// While true, link() fails as on a file system without hard links.
extern bool hardLinksFail;
