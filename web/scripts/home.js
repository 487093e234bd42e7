import { drawPattern } from './engine.js';

const canvas = document.createElement('canvas');
canvas.width = 320;
canvas.height = 200;
drawPattern(canvas.getContext('2d'), 320, 200, 0, 2, 42, false);
document.getElementById('content').append(canvas);
document.body.dataset.ready = 'true';
