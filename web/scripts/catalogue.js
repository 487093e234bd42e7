// Wallpaper catalogue: placeholder.
export const wallpapers = [];
