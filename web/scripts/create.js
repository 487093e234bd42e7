// create page: placeholder.
document.body.dataset.ready = 'true';
