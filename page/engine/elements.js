// ELS: the element table shared by both engines, one record per atomic
// number from 1 (H) to 86 (Rn). Filled in by the element-table work.
const ELS = [];
