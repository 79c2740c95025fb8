// How much of the process's memory is resident, in kB; 0 when the system
// does not say. Each system asks its own way: the build picks the file.
#pragma once

long ResidentKilobytes();
